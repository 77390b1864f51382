# Building the game for 64-bit Windows on Debian with MinGW-w64. The -posix compilers, whose C++
# library has std::thread and the clocks the game keeps time with.
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=packaging/windows/toolchain.cmake -DZINTEL_WINDOWS_PREFIX=DIR ...
#
# ZINTEL_WINDOWS_PREFIX is where scripts/windows-build installed SDL2, SDL2_ttf, FreeType, giflib
# and GoogleTest built for Windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZINTEL_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${ZINTEL_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program one file that runs by itself: the C and C++ runtimes and the threads library
# linked in, so nothing but Windows' own DLLs is needed next to it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Test programs run under Wine, for ctest and for finding the tests in them at build time, all
# in one Wine prefix of the build's own.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../../tests/windows/wine-run
    ${CMAKE_BINARY_DIR}/wine-prefix)

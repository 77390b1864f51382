#!/usr/bin/env bash
# What a Windows player gets: zintel.exe needs no DLL but Windows' own, is a windowed program
# (no console), and the zip holds it, the player's README and the licences of all inside it.
#   tests/windows/check-package.sh WINDOWS_BUILD SOURCE_DIR OBJDUMP
set -euo pipefail
build=$1 top=$2 objdump=$3
exe="$build/app/zintel.exe"
fail=0

# Windows' own DLLs, present on every Windows the game supports.
system_dlls=(advapi32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll setupapi.dll
  shell32.dll user32.dll version.dll winmm.dll)
headers=$("$objdump" -p "$exe")
imports=$(awk '$1 == "DLL" && $2 == "Name:" { print tolower($3) }' <<<"$headers")
[[ -n "$imports" ]] || { echo "no imports read from $exe"; exit 1; }
for dll in $imports; do
  [[ " ${system_dlls[*]} " == *" $dll "* ]] || { echo "zintel.exe imports $dll, which Windows does not bring"; fail=1; }
done
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || { echo "zintel.exe is not a windowed program"; fail=1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
zip="$build/dist/zintel-$version-windows-x64.zip"
[[ -f "$zip" ]] || { echo "no $zip: scripts/windows-build makes it"; exit 1; }
listed=$(cmake -E tar tf "$zip")
expected=(zintel.exe README.txt licences/SDL2.txt licences/SDL2_ttf.txt licences/FreeType.txt licences/giflib.txt
  licences/Terminus.txt licences/MinGW-w64-runtime.txt licences/GCC-runtime.txt)
[[ -f "$top/LICENSE" ]] && expected+=(licences/Zintel.txt)
for file in "${expected[@]}"; do
  grep -qxF "zintel-$version-windows-x64/$file" <<<"$listed" || { echo "the zip lacks $file"; fail=1; }
done
# Each licence is the text its name promises.
check_text() {
  cmake -E tar xf "$zip" -- "zintel-$version-windows-x64/licences/$1" 2>/dev/null
  grep -q "$2" "zintel-$version-windows-x64/licences/$1" || { echo "licences/$1 does not say \"$2\""; fail=1; }
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
check_text SDL2.txt "Sam Lantinga"
check_text SDL2_ttf.txt "Sam Lantinga"
check_text FreeType.txt "The FreeType Project LICENSE"
check_text giflib.txt "Permission is hereby granted"
check_text Terminus.txt "SIL Open Font License"
check_text MinGW-w64-runtime.txt "mingw-w64"
check_text GCC-runtime.txt "GCC RUNTIME LIBRARY EXCEPTION"
if [[ -f "$top/LICENSE" ]]; then check_text Zintel.txt "MIT\|Permission is hereby granted"; fi
# The exe in the zip is the build's, without its debugging symbols.
cmake -E tar xf "$zip" -- "zintel-$version-windows-x64/zintel.exe"
[[ $(stat -c %s "zintel-$version-windows-x64/zintel.exe") -lt $(stat -c %s "$exe") ]] ||
  { echo "the zip's zintel.exe is not the stripped build"; fail=1; }
exit "$fail"

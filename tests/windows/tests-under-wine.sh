#!/usr/bin/env bash
# The Windows build's own tests (the core's, the pictures', the Windows pieces'), each run under
# Wine by ctest, in that build's Wine prefix; its wineserver is ended afterwards.
#   tests/windows/tests-under-wine.sh WINDOWS_BUILD
set -uo pipefail
build=$1
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
status=$?
WINEPREFIX="$build/wine-prefix" wineserver -k 2>/dev/null
exit "$status"

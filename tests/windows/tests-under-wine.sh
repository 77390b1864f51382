#!/usr/bin/env bash
# The Windows build's own tests (the core's, the pictures', the Windows pieces'), each run under
# Wine by ctest, in that build's Wine prefix; its wineserver is ended afterwards.
#   tests/windows/tests-under-wine.sh WINDOWS_BUILD
#
# The programs' own tests are listed here too, when ctest runs them, not when they are built.
# Every test has a deadline of its own, well inside this test's: a Wine program that hangs is
# named with what it said, rather than the whole run being cut off from outside. The whole
# output is also kept in WINDOWS_BUILD/tests-under-wine.log, whose path ends the output when
# anything failed.
set -uo pipefail
build=$1
log="$build/tests-under-wine.log"
here=$(cd "$(dirname "$0")" && pwd)
# One wineserver for the whole run, up before the first program and ended after the last.
"$here/wine-run" "$build/wine-prefix" --keep-server
ctest --test-dir "$build" --output-on-failure --timeout 240 -j "$(nproc)" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
WINEPREFIX="$build/wine-prefix" wineserver -k 2>/dev/null
if [[ $status -ne 0 ]]; then
  echo "tests-under-wine: ctest ended with status $status; the whole output is $log"
fi
exit "$status"

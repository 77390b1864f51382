#!/bin/sh
# Checks every game kept here with one build of the game: each must check whole (status 0, no word
# of the game's on standard error) and end as outcomes.txt, an independent record of each game's
# end, says. (Wine has words of its own there, on what the machine lacks.)
#
#   tests/replays/check-replays.sh COMMAND [ARGUMENT...]
#
# COMMAND and its arguments start the build (zintel, zintel_check, wine with zintel.exe, node with
# the page's zintel_check.js); --replay FILE --check follow them. A game that goes out of step is
# named with the tick the build says.
set -u
here=$(cd "$(dirname "$0")" && pwd)
failed=0
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
while read -r name expected; do
  "$@" --replay "$here/$name" --check >"$out" 2>"$err" </dev/null
  status=$?
  # Wine ends the lines it passes on with CR LF.
  said=$(tr -d '\r' <"$out")
  errors=$(tr -d '\r' <"$err" | grep '^zintel')
  if [ "$status" -ne 0 ] || [ -n "$errors" ] || [ "$said" != "$expected" ]; then
    echo "$name: status $status, said '$said', expected '$expected'${errors:+; on standard error: $errors}"
    failed=1
  else
    echo "$name: $said"
  fi
done <"$here/outcomes.txt"

# All of them again in one process, each answer named by its file, in the order named.
set --  "$@" --check
expected=""
while read -r name outcome; do
  set -- "$@" "$here/$name"
  expected="$expected$here/$name: $outcome
"
done <"$here/outcomes.txt"
"$@" >"$out" 2>"$err" </dev/null
status=$?
said=$(tr -d '\r' <"$out")
errors=$(tr -d '\r' <"$err" | grep '^zintel')
if [ "$status" -ne 0 ] || [ -n "$errors" ] || [ "$said
" != "$expected" ]; then
  echo "all in one: status $status, said '$said', expected '$expected'${errors:+; on standard error: $errors}"
  failed=1
else
  echo "all in one: $(echo "$said" | wc -l) answers"
fi
exit "$failed"

#!/bin/sh
# How a check of many files answers, with one build of the game (zintel or zintel_check): the
# status is the worst of the files', every file is answered for whatever the others are, an
# answer that cannot be written ends with 1, and the options are refused in any order.
#
#   tests/replays/check-answers.sh COMMAND
set -u
here=$(cd "$(dirname "$0")" && pwd)
game=$1
failed=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# expect STATUS WHAT COMMAND...: runs it, its output in $work/out.
expect() {
  want=$1
  what=$2
  shift 2
  "$@" >"$work/out" 2>"$work/err" </dev/null
  got=$?
  if [ "$got" -ne "$want" ]; then
    echo "$what: status $got, expected $want; said: $(cat "$work/out" "$work/err")"
    failed=1
  else
    echo "$what: status $got"
  fi
}

# A game cut off in its middle, one that is not a replay, and one with a line changed.
head -c 5000 "$here/ending.replay" >"$work/cut.replay"
echo "a shopping list" >"$work/list.replay"
sed 's/^interval 12$/interval 10/' "$here/ending.replay" >"$work/changed.replay"

expect 0 "two whole games" "$game" --check "$here/ending.replay" "$here/clamps.replay"
expect 2 "a cut game among whole ones" "$game" --check "$here/ending.replay" "$work/cut.replay" "$here/clamps.replay"
for name in ending.replay clamps.replay; do
  if ! grep -qx "$here/$name: $(grep "^$name " "$here/outcomes.txt" | cut -d' ' -f2-)" "$work/out"; then
    echo "the whole $name is not answered for beside the cut one: $(cat "$work/out")"
    failed=1
  fi
done
grep -q "cut.replay is cut short" "$work/err" || { echo "the cut file's fault is not said: $(cat "$work/err")"; failed=1; }
expect 2 "a changed file, then not a replay" "$game" --check "$work/changed.replay" "$work/list.replay"
grep -q "changed.replay is damaged at line" "$work/err" || { echo "the changed file is not named: $(cat "$work/err")"; failed=1; }
grep -q "list.replay is not a replay" "$work/err" || { echo "the list is not named: $(cat "$work/err")"; failed=1; }
expect 2 "a file that is not there" "$game" --check "$work/none.replay" "$here/ending.replay"

# An answer that cannot be written is not an answer.
if [ -w /dev/full ]; then
  "$game" --check "$here/ending.replay" >/dev/full 2>"$work/err"
  got=$?
  [ "$got" -eq 1 ] || { echo "--check >/dev/full: status $got, expected 1"; failed=1; }
  "$game" --replay "$here/ending.replay" --check >/dev/full 2>"$work/err"
  got=$?
  [ "$got" -eq 1 ] || { echo "--replay --check >/dev/full: status $got, expected 1"; failed=1; }
fi

# The options in any order: what is refused is refused wherever it stands.
expect 2 "--help --bogus" "$game" --help --bogus
expect 2 "--bogus --help" "$game" --bogus --help
expect 2 "--version extra" "$game" --version extra
expect 2 "--replay F --check --window" "$game" --replay "$here/ending.replay" --check --window
exit "$failed"

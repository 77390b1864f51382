#!/usr/bin/env bash
# scripts/play as a newcomer runs it with the README's options: every argument reaches the game as
# it was typed, and the game's standard output is the game's alone (the build's words go to
# standard error), so `scripts/play --replay F --check` answers as the game does. Run on a copy of
# the script in a scratch clone, whose packages, CMake and game stand in for the real ones.
#
#   tests/scripts/play-passes-options.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/scripts" "$scratch/bin"
cp "$here/../../scripts/play" "$scratch/scripts/play"
printf '#!/bin/sh\necho "the packages are all there"\n' >"$scratch/scripts/install-deps"
# CMake's build makes the game: one that prints each argument it was given on a line of its own.
cat >"$scratch/bin/cmake" <<'CMAKE'
#!/bin/sh
echo "cmake $*"
if [ "$1" = --build ]; then
  mkdir -p "$2/app"
  printf '#!/bin/sh\nfor a in "$@"; do printf "%%s\\n" "$a"; done\n' >"$2/app/zintel"
  chmod +x "$2/app/zintel"
fi
CMAKE
chmod +x "$scratch/scripts/play" "$scratch/scripts/install-deps" "$scratch/bin/cmake"

failed=0
for options in "--window" "--record|a game.replay" "--replay|game.replay|--check" ""; do
  IFS='|' read -r -a arguments <<<"$options"
  said=$(PATH="$scratch/bin:$PATH" "$scratch/scripts/play" "${arguments[@]}" 2>/dev/null)
  expected=$(for a in "${arguments[@]}"; do printf '%s\n' "$a"; done)
  if [[ "$said" != "$expected" ]]; then
    echo "scripts/play ${arguments[*]}: the game's output was '$said', expected '$expected'"
    failed=1
  fi
done
exit "$failed"

#!/usr/bin/env bash
# Installs the game into a scratch root and starts it the way the applications menu does, from
# its menu entry's Exec line with the installed games folder on PATH, on a virtual screen: the
# window captioned "Zintel" must come up with the class that ties it to its menu entry, and Esc
# must end the game with status 0.
# Usage: play-installed.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
xvfb='' game=''
cleanup() {
  [[ -n $game ]] && kill "$game" 2>/dev/null
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

DESTDIR=$work/root cmake --install "$build" --prefix /usr >/dev/null
usr=$work/root/usr
# The entry's own Exec, not its actions'.
exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[Desktop Action/s/^Exec=//p' "$usr/share/applications/zintel.desktop")

# Every wait below is for something to happen, up to a deadline long enough for a small machine
# with every core busy.
deadline=60
# Xvfb picks a free display itself and writes its number, so parallel tests don't collide.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq $((deadline * 10))); do
  [[ -s $work/display ]] && break
  sleep 0.1
done
[[ -s $work/display ]] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$(<"$work/display")

(cd "$work" && PATH=$usr/games:$PATH exec $exec_line) 2>"$work/game.log" &
game=$!
# Shown, not merely made: a key sent before the window is on the screen goes nowhere.
if ! window=$(timeout "$deadline" xdotool search --sync --onlyvisible --name '^Zintel$' | head -n 1); then
  echo "FAIL: no window captioned Zintel shown within $deadline s"
  cat "$work/game.log"
  exit 1
fi
echo "the window $window is up"
# Desktops match a window to its menu entry, and so to its icon, by the window's class.
wm_class=$(xprop -id "$window" WM_CLASS)
if [[ $wm_class != *'"zintel"'* ]]; then
  echo "FAIL: the window's class does not match zintel.desktop: $wm_class"
  exit 1
fi

xdotool key Escape
for _ in $(seq $((deadline * 10))); do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game" 2>/dev/null; then
  echo "FAIL: the game still runs $deadline s after Esc"
  exit 1
fi
status=0
wait "$game" || status=$?
game=''
if ((status != 0)); then
  echo "FAIL: the installed game ended with status $status"
  cat "$work/game.log"
  exit 1
fi
echo "the installed game started from its menu entry and ended on Esc with status 0"

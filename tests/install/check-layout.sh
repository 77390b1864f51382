#!/usr/bin/env bash
# Installs the game into a scratch root with prefix /usr and checks what a player's system gets:
# exactly the files of installed-files.txt, and files that agree with each other (the menu entry
# starts the installed executable and shows an installed icon, the software centre's record points
# at that menu entry, every icon is the size its folder claims).
# Usage: check-layout.sh BUILD_DIR SOURCE_DIR PROJECT_VERSION
set -euo pipefail
build=$1 source=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" || {
  cat "$work/install.log"
  exit 1
}

(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$work/files"
if ! diff -u "$source/tests/install/installed-files.txt" "$work/files"; then
  fail "the installed files differ from tests/install/installed-files.txt (- expected, + installed)"
fi

usr=$root/usr
[[ -x $usr/games/zintel ]] || fail "usr/games/zintel is not an executable"

desktop=$usr/share/applications/zintel.desktop
metainfo=$usr/share/metainfo/io.github.zintel.zintel.metainfo.xml
# The entry's own Exec and each action's (playing in a window) start the installed game.
while read -r program arguments; do
  [[ -x $usr/games/$program ]] || fail "the menu entry's Exec=$program $arguments is not the installed game"
done < <(sed -n 's/^Exec=//p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
[[ $icon != */* ]] || fail "the menu entry's Icon=$icon is a path, not a name from the icon theme"

grep -q "<launchable type=\"desktop-id\">zintel.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch zintel.desktop"
grep -q "<binary>zintel</binary>" "$metainfo" || fail "the metainfo does not provide the binary zintel"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"

# Width and height are the big-endian words at bytes 16 and 20 of a PNG.
png_size() {
  local b
  read -ra b < <(od -An -v -tu1 -j16 -N8 "$1")
  echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}
for size in 32 48 64 128 256; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
  [[ -f $png ]] || { fail "no $size px icon named $icon"; continue; }
  [[ $(head -c 8 "$png" | od -An -tx1 | tr -d ' ') == 89504e470d0a1a0a ]] || fail "$png is not a PNG"
  got=$(png_size "$png")
  [[ $got == "${size}x${size}" ]] || fail "the ${size}x${size} icon is $got"
done

gzip -dc "$usr/share/man/man6/zintel.6.gz" | cmp -s - "$source/packaging/zintel.6" ||
  fail "the installed manual page is not packaging/zintel.6"
[[ -x $usr/games/zintel-board ]] || fail "usr/games/zintel-board is not an executable"
gzip -dc "$usr/share/man/man6/zintel-board.6.gz" | cmp -s - "$source/packaging/zintel-board.6" ||
  fail "the installed manual page is not packaging/zintel-board.6"

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "installed $(wc -l <"$work/files") files, all in place"

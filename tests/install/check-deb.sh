#!/usr/bin/env bash
# Checks the .deb that make-deb.sh built the way apt will see it: the package's name, version
# and section, dependencies read off the executable plus the labels' font, a changelog
# whose latest entry is this version, and exactly the files of installed-files.txt.
# Usage: check-deb.sh DEB_DIR SOURCE_DIR PROJECT_VERSION
set -euo pipefail
dir=$1 source=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

debs=("$dir"/zintel_"$version"_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: no single zintel_${version}_*.deb"; exit 1; }
deb=${debs[0]}

field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == zintel ]] || fail "the package is called $(field Package)"
[[ $(field Version) == "$version" ]] || fail "the package's version is $(field Version), not $version"
[[ $(field Section) == games ]] || fail "the package's section is $(field Section)"

depends=$(field Depends)
echo "Depends: $depends"
# dpkg-shlibdeps writes a minimum version for every library it finds; a hand-written list
# would not know them.
for needed in 'fonts-terminus-otb' 'libsdl2-2\.0-0 \(>= [^)]+\)' 'libc6 \(>= [^)]+\)'; do
  grep -Eq "(^|, )$needed(,|$)" <<<"$depends" || fail "Depends lacks $needed"
done

# The changelog gets an entry for every version; a bumped version without one is caught here.
changelog=usr/share/doc/zintel/changelog.gz
if dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$work" "./$changelog" 2>/dev/null; then
  gzip -dc "$work/$changelog" >"$work/changelog"
  latest=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
  [[ $latest == "$version" ]] || fail "the changelog's latest entry is $latest, not $version"
else
  fail "the package has no $changelog"
fi

dpkg-deb --contents "$deb" | awk '$1 ~ /^[-l]/ { print $6 }' | sed 's|^\./||' | LC_ALL=C sort >"$work/files"
if ! diff -u "$source/tests/install/installed-files.txt" "$work/files"; then
  fail "the package's files differ from tests/install/installed-files.txt (- expected, + packaged)"
fi

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "$(basename "$deb"): $(wc -l <"$work/files") files, dependencies computed"

#!/usr/bin/env bash
# Runs Debian's package checker on the .deb that make-deb.sh built: any error (E:) or warning
# (W:) fails. Its copyright checks for the machine-readable format run only on a source
# package, so the package's own copyright file and changelog are also wrapped in the smallest
# source package dpkg-source builds and given those checks alone. Config files are not read,
# so a packager's own settings cannot hide a tag. Newer lintian (Debian 13's) runs AppStream's
# validator over the package too, and tags any remark it makes: that tag passes only where
# check-metainfo.sh, which accepts a few remarks by name, passes the package's tree.
# Usage: check-lintian.sh LINTIAN APPSTREAMCLI DEB_DIR PROJECT_VERSION
set -euo pipefail
lintian=$1 appstreamcli=$2 dir=$3 version=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

debs=("$dir"/zintel_"$version"_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: no single zintel_${version}_*.deb"; exit 1; }
deb=${debs[0]}

src=$work/zintel-$version
mkdir -p "$src/debian/source"
dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$work" ./usr/share/doc/zintel/
cp "$work/usr/share/doc/zintel/copyright" "$src/debian/copyright"
gzip -dc "$work/usr/share/doc/zintel/changelog.gz" >"$src/debian/changelog"
echo '3.0 (native)' >"$src/debian/source/format"
cat >"$src/debian/control" <<CONTROL
Source: zintel
Maintainer: $(dpkg-deb --field "$deb" Maintainer)

Package: zintel
Architecture: any
Description: $(dpkg-deb --field "$deb" Description)
CONTROL
(cd "$work" && dpkg-source --build "zintel-$version" >dpkg-source.log 2>&1) || {
  cat "$work/dpkg-source.log"
  exit 1
}

# lintian exits non-zero on errors, or when it cannot run at all; warnings are caught by name.
status=0
"$lintian" --no-cfg "$deb" >"$work/binary.txt" 2>&1 || status=$?
"$lintian" --no-cfg --check-part debian/copyright,debian/copyright/dep5,debian/changelog \
  "$work"/zintel_*.dsc >"$work/source.txt" 2>&1 || status=$?
cat "$work/binary.txt" "$work/source.txt"
validated='^W: zintel: appstream-metadata-validation-failed '
if grep -q "$validated" "$work/binary.txt"; then
  mkdir "$work/tree"
  dpkg-deb --extract "$deb" "$work/tree"
  bash "$here/check-metainfo.sh" "$appstreamcli" validate-tree "$work/tree" || exit 1
  grep -v "$validated" "$work/binary.txt" >"$work/binary-rest.txt" || true
  mv "$work/binary-rest.txt" "$work/binary.txt"
fi
if ((status)) || grep -q '^[EW]: ' "$work/binary.txt" "$work/source.txt"; then
  echo "FAIL: lintian reports errors or warnings (status $status)"
  exit 1
fi
echo "$(basename "$deb"): no lintian errors or warnings; its copyright file and changelog pass"

#!/usr/bin/env bash
# Builds the .deb from the tests' build folder into DEB_DIR, with the same cpack rules as
# scripts/package, once for every check that reads it.
# Usage: make-deb.sh BUILD_DIR DEB_DIR
set -euo pipefail
build=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || {
  cat "$out/cpack.log"
  exit 1
}
ls "$out"/*.deb

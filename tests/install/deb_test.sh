#!/bin/sh
# deb_test.sh <build folder> <source folder>: makes the Debian package of the
# build with CPack into a temporary folder and lints it, lintian included.
# Skipped (status 77) where dpkg-deb or cpack is missing.
set -u
build=${1:?build folder}
source=${2:?source folder}
for tool in dpkg-deb cpack; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "no $tool here: the package is not checked"
    exit 77
  fi
done
out=$(mktemp -d "${TMPDIR:-/tmp}/fp-cpack-XXXXXX") || exit 1
trap 'rm -rf "$out"' EXIT
if ! cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  echo "FAIL: cpack"
  exit 1
fi
set -- "$out"/*.deb
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  cat "$out/cpack.log"
  echo "FAIL: cpack made no single .deb"
  exit 1
fi
FP_LINTIAN=required sh "$source/packaging/lint_deb.sh" "$1"

#!/bin/sh
# minimal_configure_test.sh <source folder> <C compiler> <C++ compiler>: a
# build without tests needs no GoogleTest, and one without the generators no
# Clipper. Configures the project so, with GoogleTest out of reach, as `make
# run` on a fresh machine does, and checks what it would build.
set -u
source=${1:?source folder}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/fp-minimal-XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
if ! cmake -S "$source" -B "$tmp" -DCMAKE_C_COMPILER="${2:?}" -DCMAKE_CXX_COMPILER="${3:?}" \
  -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DFP_GENERATORS=OFF >"$tmp/configure.log" 2>&1; then
  cat "$tmp/configure.log"
  echo "FAIL: the build does not configure without GoogleTest"
  exit 1
fi
targets=$(cmake --build "$tmp" --target help)
failures=0
for t in fingerpalaver install; do
  printf '%s\n' "$targets" | grep -q "\.\.\. $t\$" || { echo "FAIL: no target $t"; failures=1; }
done
for t in handgen signgen fp_tests; do
  printf '%s\n' "$targets" | grep -q "\.\.\. $t\$" && { echo "FAIL: target $t without its packages"; failures=1; }
done
[ $failures -eq 0 ] && echo "the program configures without GoogleTest and Clipper"
exit $failures

#!/bin/sh
# minimal_configure_test.sh <source folder> <C compiler> <C++ compiler>: the
# program's own build needs only SDL2 and CUPS. Configures the project with
# libpng and GoogleTest out of reach, no tests and no generators (they need
# Clipper), as `make run` on a fresh machine does, and checks what it would
# build.
set -u
source=${1:?source folder}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/fp-minimal-XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
if ! cmake -S "$source" -B "$tmp" -DCMAKE_C_COMPILER="${2:?}" -DCMAKE_CXX_COMPILER="${3:?}" \
  -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DFP_GENERATORS=OFF >"$tmp/configure.log" 2>&1; then
  cat "$tmp/configure.log"
  echo "FAIL: the build does not configure without libpng and GoogleTest"
  exit 1
fi
targets=$(cmake --build "$tmp" --target help)
failures=0
for t in fingerpalaver install; do
  printf '%s\n' "$targets" | grep -q "\.\.\. $t\$" || { echo "FAIL: no target $t"; failures=1; }
done
for t in fpkit_headless fingerpalaver-replay handgen fp_tests; do
  printf '%s\n' "$targets" | grep -q "\.\.\. $t\$" && { echo "FAIL: target $t without its packages"; failures=1; }
done
[ $failures -eq 0 ] && echo "the program configures with SDL2 and CUPS alone"
exit $failures

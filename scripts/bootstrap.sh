#!/usr/bin/env bash
# Installs the Debian packages that are missing. As root through apt-get,
# otherwise through sudo; says what it does.
#   scripts/bootstrap.sh run      what building and running the program needs
#   scripts/bootstrap.sh web      what building it for the browser needs
#   scripts/bootstrap.sh package  what `run` needs, and what making and
#                                 checking the Debian package needs
#   scripts/bootstrap.sh          all that, and what the tests need as well
set -euo pipefail

mode=${1:-test}
packages=(
  cmake g++ make pkg-config
  libsdl2-dev libcups2-dev libpng-dev
)
if [ "$mode" = web ]; then
  packages=(cmake make emscripten)
elif [ "$mode" != run ]; then
  packages+=(dpkg-dev lintian)
fi
if [ "$mode" = test ]; then
  packages+=(
    libpolyclipping-dev
    clang-format
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    cups cups-client
    clang-14 libclang-rt-14-dev
    emscripten chromium
  )
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "bootstrap: installing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "bootstrap: not root and no sudo; please install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${run[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  "${run[@]}" apt-get update
  "${run[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

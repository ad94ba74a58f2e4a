#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need and that are
# missing. As root through apt-get, otherwise through sudo; says what it does.
set -euo pipefail

packages=(
  cmake g++ make pkg-config clang-format
  libsdl2-dev libpng-dev libcups2-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  cups cups-client
  libpolyclipping-dev
  clang-14 libclang-rt-14-dev
  emscripten chromium
)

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

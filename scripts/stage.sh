#!/usr/bin/env bash
# scripts/stage.sh <run folder> [<build folder>]: stages a run folder with the
# files delivered beside the program, by the rule every copy into a user's
# folder follows (kit/deliver.h): data files replaced only by newer ones,
# text files copied only when missing, palvrd.ini never touched. The copying
# is the build's fingerpalaver-deliver (default build folder: build/release).
set -euo pipefail
dest=${1:?run folder}
top=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$top/build/release}
mkdir -p "$dest"
exec "$build/tools/deliver/fingerpalaver-deliver" "$top/assets" "$dest"

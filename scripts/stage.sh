#!/usr/bin/env bash
# Stages a run folder with the files delivered beside the program. A file
# already there is replaced only by a newer delivered one; palvrd.ini is the
# user's and is never touched.
set -euo pipefail
dest=${1:?run folder}
top=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$dest"
for f in "$top"/assets/*; do
  [ -f "$f" ] || continue
  name=$(basename "$f")
  [ "$name" = palvrd.ini ] && continue
  cp -u -p "$f" "$dest/$name"
done

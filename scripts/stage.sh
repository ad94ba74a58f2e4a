#!/usr/bin/env bash
# Stages a run folder with the files delivered beside the program. A data
# file already there is replaced only by a newer delivered one; text files
# to fingerspell are copied only when missing, since the user may have
# edited them; palvrd.ini is the user's and is never touched.
set -euo pipefail
dest=${1:?run folder}
top=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$dest"
for f in "$top"/assets/*; do
  [ -f "$f" ] || continue
  name=$(basename "$f")
  case $name in
    palvrd.ini) continue ;;
    *.TXT | *.txt) [ -e "$dest/$name" ] && continue ;;
  esac
  cp -u -p "$f" "$dest/$name"
done

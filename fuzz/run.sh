#!/bin/sh
# Runs every fuzz target of the clang build in BUILD for SECONDS each, from
# the seeds in fuzz/corpus/<target> plus what earlier runs found (kept in
# BUILD/corpus/<target>). Stops at the first crash, leak or hang (an input
# that runs over 10 s), whose input lands in BUILD/artifacts/.
# Usage: fuzz/run.sh BUILD SECONDS
set -eu
mkdir -p "$1"
build=$(cd "$1" && pwd)
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$build/artifacts"
for target in loader shape settings pcx viewer textfile; do
  corpus="$build/corpus/$target"
  log="$build/fuzz_$target.log"
  mkdir -p "$corpus"
  if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
      "$corpus" "$here/corpus/$target" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz_$target: FAILED (log $log)"
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz_$target: $runs executions in ${seconds} s, no crash, leak or hang"
done

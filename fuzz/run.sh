#!/bin/sh
# Runs the fuzz targets of the clang build in BUILD for SECONDS each, all at
# once up to FP_FUZZ_JOBS at a time (default: one per core, at most 8), from
# the seeds in fuzz/corpus/<seeds> plus what earlier runs found (kept in
# BUILD/corpus/<target>), each with its dictionary of fuzz/dict/. Prints each
# target's executions and rate. A crash, leak, failed check or hang (an input
# that runs over 10 s) fails the run; its input lands in BUILD/artifacts/.
# With --merge, the entries found that cover new paths of an in-memory
# target are merged into its fuzz/corpus/ folder.
# Usage: fuzz/run.sh BUILD SECONDS [--merge]
set -eu
mkdir -p "$1"
build=$(cd "$1" && pwd)
seconds=$2
merge=${3:-}
here=$(cd "$(dirname "$0")" && pwd)

# target, seed folder, dictionary (or -), longest input (0: libFuzzer's
# choice, the longest seed or 4096 bytes). The in-memory targets come first.
targets="loader loader loader 4096
shape shape shape 2048
settings settings - 4096
pcx pcx pcx 0
viewer viewer text 0
textfile textfile text 4096
viewer_program viewer text 0
textfile_program textfile text 4096"
memory="loader shape settings pcx viewer textfile"

# One target: its log is BUILD/fuzz_<target>.log.
run_one() {
  target=$1 seeds=$2 dict=$3 maxlen=$4
  mkdir -p "$build/corpus/$target"
  set -- -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -max_len="$maxlen" -artifact_prefix="$build/artifacts/$target-"
  [ "$dict" = - ] || set -- "$@" -dict="$here/dict/$dict.dict"
  "$build/fuzz/fuzz_$target" "$@" "$build/corpus/$target" "$here/corpus/$seeds" \
    >"$build/fuzz_$target.log" 2>&1 || echo "failed" >"$build/fuzz_$target.failed"
}

if [ "${FP_FUZZ_ONE:-}" ]; then
  run_one $FP_FUZZ_ONE
  exit 0
fi

jobs=${FP_FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}
[ "$jobs" -le 8 ] || jobs=8
mkdir -p "$build/artifacts"
rm -f "$build"/fuzz_*.failed
echo "fuzzing $(echo "$targets" | wc -l) targets for $seconds s each, $jobs at once"
echo "$targets" | xargs -P "$jobs" -I{} env FP_FUZZ_ONE={} sh "$0" "$build" "$seconds"

status=0
for target in $(echo "$targets" | cut -d' ' -f1); do
  log="$build/fuzz_$target.log"
  if [ -e "$build/fuzz_$target.failed" ]; then
    tail -n 40 "$log"
    echo "fuzz_$target: FAILED (log $log)"
    status=1
    continue
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/.*DONE .*exec\/s: \([0-9]*\).*/\1/p' "$log")
  echo "fuzz_$target: $runs executions in $seconds s, $rate per second, no crash, leak or hang"
done
[ "$status" = 0 ] || exit 1

if [ "$merge" = --merge ]; then
  for target in $memory; do
    line=$(echo "$targets" | grep "^$target ")
    maxlen=$(echo "$line" | cut -d' ' -f4)
    corpus="$here/corpus/$target"
    before=$(ls "$corpus" | wc -l)
    "$build/fuzz/fuzz_$target" -merge=1 -max_len="$maxlen" "$corpus" "$build/corpus/$target" \
      >"$build/merge_$target.log" 2>&1
    echo "fuzz_$target: $(($(ls "$corpus" | wc -l) - before)) new entries merged into fuzz/corpus/$target"
  done
fi

#!/usr/bin/env bash
# Replays the committed seed corpora, then runs every fuzzer for a bounded time.
#   scripts/fuzz-run.sh <build dir> [seconds per target, default $FUZZ_SECONDS or 60]
#
# The bounded runs work on temporary copies of the corpora, so nothing new is ever written
# into fuzz/corpus/; crashing inputs land in <build dir>/fuzz/artifacts/<target>/. The runs
# go side by side (each is bounded by time, not by work), and each prints libFuzzer's final
# line (coverage, corpus, exec/s) and its number of executions.
set -euo pipefail

build=$(cd "${1:?usage: $0 <build dir> [seconds]}" && pwd)
seconds=${2:-${FUZZ_SECONDS:-60}}
root=$(cd "$(dirname "$0")/.." && pwd)
targets=(linefeature_record patchfeature_record stage_label datastream capi)

# Five fuzzers run at once: a smaller quarantine of freed blocks keeps each one's memory
# near 150 MB instead of 500 MB (ASan keeps 256 MB of freed blocks by default).
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=32}

work=$(mktemp -d "${TMPDIR:-/tmp}/vexlo-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT

for target in "${targets[@]}"; do
  binary="$build/fuzz/fuzz_$target"
  [ -x "$binary" ] || { echo "missing $binary" >&2; exit 1; }
  mkdir -p "$build/fuzz/artifacts/$target"
  if ! "$binary" -runs=0 -artifact_prefix="$build/fuzz/artifacts/$target/" "$root/fuzz/corpus/$target" \
       >"$work/$target.replay.log" 2>&1; then
    tail -n 40 "$work/$target.replay.log" >&2
    echo "fuzz_$target: replaying the seed corpus failed" >&2
    exit 1
  fi
  files=$(find "$root/fuzz/corpus/$target" -type f | wc -l)
  echo "fuzz_$target: replayed $files seeds: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$work/$target.replay.log" | tail -n 1 || true)"
done

pids=()
for target in "${targets[@]}"; do
  mkdir -p "$work/corpus/$target"
  cp "$root/fuzz/corpus/$target"/* "$work/corpus/$target/"
  "$build/fuzz/fuzz_$target" "$work/corpus/$target" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz/artifacts/$target/" >"$work/$target.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$work/$target.log" | tail -n 1 || true)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log")
    echo "fuzz_$target: ${seconds}s, $runs executions: $done_line"
  else
    status=1
    tail -n 60 "$work/$target.log" >&2
    echo "fuzz_$target: FAILED (input saved under $build/fuzz/artifacts/$target/)" >&2
  fi
done
exit $status

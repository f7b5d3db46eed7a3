#!/usr/bin/env bash
# Runs the benchmarks of build/release; each reports its ratio to the baseline
# measured in the same run, between the medians of a few repetitions.
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s nullglob
for b in build/release/bin/bench_*; do
  echo "-- $(basename "$b")"
  "$b" --benchmark_min_time="${VT_BENCH_MIN_TIME:-0.05}" --benchmark_repetitions="${VT_BENCH_REPETITIONS:-3}" \
    --benchmark_report_aggregates_only=true --benchmark_counters_tabular=true --benchmark_color=false
done

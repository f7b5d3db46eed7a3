#!/usr/bin/env bash
# Runs the benchmarks of build/release; each reports its ratio to the baseline
# measured in the same run, between the medians of a few repetitions.
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s nullglob
# Debian's Google Benchmark library is built with its assertions on, and
# every program says so in the first lines of its output. It is about that
# library alone: build/release compiles the engine and the benchmarks with
# -O3 -DNDEBUG, and both sides of each ratio run under the same library.
debug_note="    (Google Benchmark's own build in Debian, not the engine's: build/release is -O3 -DNDEBUG,"
debug_note+=" and both sides of each ratio run under the same library)"
for b in build/release/bin/bench_*; do
  echo "-- $(basename "$b")"
  "$b" --benchmark_min_time="${VT_BENCH_MIN_TIME:-0.05}" --benchmark_repetitions="${VT_BENCH_REPETITIONS:-3}" \
    --benchmark_report_aggregates_only=true --benchmark_counters_tabular=true --benchmark_color=false 2>&1 |
    sed "/Library was built as DEBUG/a\\
$debug_note"
done

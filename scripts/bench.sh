#!/usr/bin/env bash
# Runs the benchmarks of one build: build/release (the default) on Linux, or
# build/win32 or build/win64 (argument win32, win64) under Wine of that
# width; each reports its ratio to the
# baseline measured in the same run, between the medians of a few
# repetitions. The Windows builds have the programs whose peers exist for
# MinGW-w64 (bench/CMakeLists.txt says which are Linux-only and why).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
preset=${1:-release}
case "$preset" in
  release) run=() suffix= ;;
  win32 | win64)
    run=("$root/scripts/wine-run") suffix=.exe
    export VT_WINEPREFIX="${VT_WINEPREFIX:-$root/build/wine-prefix}"
    export VT_WINEPREFIX64="${VT_WINEPREFIX64:-$root/build/wine-prefix64}"
    ;;
  *)
    echo "usage: $0 [release|win32|win64]" >&2
    exit 2
    ;;
esac
shopt -s nullglob
# Each program runs in a scratch directory of its own: the engine writes
# its log into the working directory.
scratch="$root/build/$preset/bench-run"
mkdir -p "$scratch"
# Debian's Google Benchmark library is built with its assertions on, and
# every Linux program says so in the first lines of its output. It is about
# that library alone: build/release compiles the engine and the benchmarks
# with -O3 -DNDEBUG, and both sides of each ratio run under the same library.
debug_note="    (Google Benchmark's own build in Debian, not the engine's: build/release is -O3 -DNDEBUG,"
debug_note+=" and both sides of each ratio run under the same library)"
for b in "build/$preset/bin/bench_"*"$suffix"; do
  echo "-- $(basename "$b")"
  # Each program's figures also go to NAME.json there (scripts/bench-win64-vs-win32.sh reads them).
  (cd "$scratch" && "${run[@]}" "$root/$b" --benchmark_min_time="${VT_BENCH_MIN_TIME:-0.05}" \
    --benchmark_out="$(basename "$b" "$suffix").json" --benchmark_out_format=json \
    --benchmark_repetitions="${VT_BENCH_REPETITIONS:-3}" --benchmark_report_aggregates_only=true \
    --benchmark_counters_tabular=true --benchmark_color=false 2>&1) |
    sed "/Library was built as DEBUG/a\
$debug_note"
done

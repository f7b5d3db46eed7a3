#!/usr/bin/env bash
# Builds every target (Linux .so, Win32 and Win64 DLLs) and runs every test:
# Linux tests with ASan and UBSan, the same tests under 32-bit and 64-bit Wine,
# fuzzers briefly, benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

bash scripts/install-deps.sh
source scripts/xvfb.sh
vt_ensure_display
# Music under Wine needs an audio device: a private PulseAudio null sink.
source scripts/null-sink.sh
vt_start_null_sink

echo "== Engine layering"
bash scripts/check-layers.sh

echo "== Source layout"
bash scripts/check-format.sh

echo "== Shell scripts"
bash scripts/check-scripts.sh

for preset in linux win32 win64 fuzz release; do
  echo "== Build: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

# A failing test gets one more run before it fails the command: on a loaded
# machine Wine now and then fails to start a process, and an audio server to
# start a track, in time. A test that fails twice fails the run.
retry=(--repeat until-pass:2)

echo "== Tests: Linux"
ctest --test-dir build/linux --output-on-failure --timeout 300 -j "$jobs" "${retry[@]}"

echo "== Tests: Windows DLL under Wine"
export VT_WINEPREFIX="${VT_WINEPREFIX:-$root/build/wine-prefix}"
bash scripts/wine-prefix.sh
ctest --test-dir build/win32 --output-on-failure --timeout 300 -j "$jobs" "${retry[@]}"

echo "== Tests: Windows x64 DLL under 64-bit Wine"
export VT_WINEPREFIX64="${VT_WINEPREFIX64:-$root/build/wine-prefix64}"
bash scripts/wine-prefix.sh 64
ctest --test-dir build/win64 --output-on-failure --timeout 300 -j "$jobs" "${retry[@]}"

echo "== Hosts built against the installed package"
bash scripts/check-install.sh

echo "== Example hosts, one per manager"
bash scripts/check-examples.sh
WINEPREFIX="$VT_WINEPREFIX" wineserver -k 2>/dev/null || true
WINEPREFIX="$VT_WINEPREFIX64" wineserver -k 2>/dev/null || true

echo "== Fuzzing"
bash scripts/fuzz.sh "${VT_FUZZ_SECONDS:-10}"

echo "== Benchmarks: Linux"
bash scripts/bench.sh

echo "== Benchmarks: Windows DLL under Wine"
bash scripts/bench.sh win32
WINEPREFIX="$VT_WINEPREFIX" wineserver -k 2>/dev/null || true

echo "== Benchmarks: Windows x64 DLL under 64-bit Wine"
bash scripts/bench.sh win64
WINEPREFIX="$VT_WINEPREFIX64" wineserver -k 2>/dev/null || true

echo "== Benchmarks: the x64 DLL against the 32-bit one (relative only)"
bash scripts/bench-win64-vs-win32.sh

echo "== All tests passed"

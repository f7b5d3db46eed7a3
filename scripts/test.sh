#!/usr/bin/env bash
# Builds both targets (Linux .so, Win32 DLL) and runs every test: Linux tests
# with ASan and UBSan, the same tests under Wine, fuzzers briefly, benchmarks.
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

for preset in linux win32 fuzz release; do
  echo "== Build: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

echo "== Tests: Linux"
ctest --test-dir build/linux --output-on-failure --timeout 300 -j "$jobs"

echo "== Tests: Windows DLL under Wine"
export VT_WINEPREFIX="${VT_WINEPREFIX:-$root/build/wine-prefix}"
bash scripts/wine-prefix.sh
ctest --test-dir build/win32 --output-on-failure --timeout 300 -j "$jobs"

echo "== Hosts built against the installed package"
bash scripts/check-install.sh
WINEPREFIX="$VT_WINEPREFIX" wineserver -k 2>/dev/null || true

echo "== Fuzzing"
bash scripts/fuzz.sh "${VT_FUZZ_SECONDS:-10}"

echo "== Benchmarks: Linux"
bash scripts/bench.sh

echo "== Benchmarks: Windows DLL under Wine"
bash scripts/bench.sh win32
WINEPREFIX="$VT_WINEPREFIX" wineserver -k 2>/dev/null || true

echo "== All tests passed"

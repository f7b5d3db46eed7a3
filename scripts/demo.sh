#!/usr/bin/env bash
# Builds and runs the demo host. Natively on Linux (under Xvfb when there is
# no display, without any with VT_HEADLESS=1); with --windows, the Win32 build under Wine; with --win64, the
# x64 build under 64-bit Wine. Other arguments go to the demo: --frames N
# --screenshot FILE draws N frames, saves the last one as FILE (a relative
# name in the run directory: build/demo-linux, build/demo-win32 or
# build/demo-win64), prints where it went and quits.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/demo-args.sh
vt_demo_args "$@"
report() {
  if [ "$1" -eq 0 ] && [ -n "$shot" ]; then echo "screenshot: $(vt_demo_shot_path "$(pwd)" "$shot")"; fi
  return "$1"
}

bash scripts/install-deps.sh
source scripts/xvfb.sh
# A Linux run with VT_HEADLESS draws without any display.
if [ $windows -eq 1 ] || [ -z "${VT_HEADLESS:-}" ] || [ "${VT_HEADLESS}" = 0 ]; then vt_ensure_display; fi

if [ $windows -eq 1 ]; then
  cmake --preset $preset >/dev/null
  cmake --build --preset $preset --target vortaine_demo -j "$(nproc)"
  export VT_WINEPREFIX="${VT_WINEPREFIX:-$root/build/wine-prefix}"
  bits=32
  [ $preset = win64 ] && bits=64
  bash scripts/wine-prefix.sh $bits
  mkdir -p build/demo-$preset && cd build/demo-$preset
  status=0
  "$root/scripts/wine-run" "$root/build/$preset/bin/vortaine_demo.exe" "${args[@]}" || status=$?
  source "$root/scripts/wine-env.sh"
  vt_wine_env $bits
  wineserver -k 2>/dev/null || true
  report $status
else
  cmake --preset release >/dev/null
  cmake --build --preset release --target vortaine_demo -j "$(nproc)"
  mkdir -p build/demo-linux && cd build/demo-linux
  status=0
  "$root/build/release/bin/vortaine_demo" "${args[@]}" || status=$?
  report $status
fi

#!/usr/bin/env bash
# Builds and runs the demo host. Natively on Linux (under Xvfb when there is
# no display); with --windows, the Win32 build under Wine. Other arguments go
# to the demo: --frames N --screenshot FILE draws N frames, saves the last
# one as FILE in the run directory (build/demo-linux or build/demo-win32)
# and quits.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
windows=0
args=()
shot=""
prev=""
for a in "$@"; do
  if [ "$a" = "--windows" ]; then windows=1; else args+=("$a"); fi
  if [ "$prev" = "--screenshot" ]; then shot="$a"; fi
  if [ "$a" = "--frames" ] && [ -z "$shot" ]; then shot="screenshot.tga"; fi
  prev="$a"
done
report() {
  if [ "$1" -eq 0 ] && [ -n "$shot" ]; then echo "screenshot: $(pwd)/$shot"; fi
  return "$1"
}

bash scripts/install-deps.sh
source scripts/xvfb.sh
vt_ensure_display

if [ $windows -eq 1 ]; then
  cmake --preset win32 >/dev/null
  cmake --build --preset win32 --target vortaine_demo -j "$(nproc)"
  export VT_WINEPREFIX="${VT_WINEPREFIX:-$root/build/wine-prefix}"
  bash scripts/wine-prefix.sh
  mkdir -p build/demo-win32 && cd build/demo-win32
  status=0
  "$root/scripts/wine-run" "$root/build/win32/bin/vortaine_demo.exe" "${args[@]}" || status=$?
  WINEPREFIX="$VT_WINEPREFIX" wineserver -k 2>/dev/null || true
  report $status
else
  cmake --preset release >/dev/null
  cmake --build --preset release --target vortaine_demo -j "$(nproc)"
  mkdir -p build/demo-linux && cd build/demo-linux
  status=0
  "$root/build/release/bin/vortaine_demo" "${args[@]}" || status=$?
  report $status
fi

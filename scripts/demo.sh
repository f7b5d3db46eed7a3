#!/usr/bin/env bash
# Builds and runs the demo host. Natively on Linux (under Xvfb when there is
# no display); with --windows, the Win32 build under Wine. Other arguments go
# to the demo.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
windows=0
args=()
for a in "$@"; do
  if [ "$a" = "--windows" ]; then windows=1; else args+=("$a"); fi
done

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
  exit $status
else
  cmake --preset release >/dev/null
  cmake --build --preset release --target vortaine_demo -j "$(nproc)"
  mkdir -p build/demo-linux && cd build/demo-linux
  "$root/build/release/bin/vortaine_demo" "${args[@]}"
fi

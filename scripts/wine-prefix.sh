#!/usr/bin/env bash
# Prepares the Wine prefix the Windows tests run in, once, and keeps a
# wineserver running so that parallel tests start quickly. Argument: 32 (the
# default; VT_WINEPREFIX) or 64 (the 64-bit prefix, VT_WINEPREFIX64; see
# wine-env.sh).
set -euo pipefail
# shellcheck source=scripts/wine-env.sh
source "$(dirname "$0")/wine-env.sh"
vt_wine_env "${1:-32}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY="${DISPLAY:-:99}"
if [ ! -f "$WINEPREFIX/.vortaine-ready" ]; then
  echo "Making the Wine prefix $WINEPREFIX ($VT_WINE_BITS-bit; once; it takes about 15 s)" >&2
  WINEARCH=$VT_WINEARCH "$VT_WINE" wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  # Without this, destroying a visible window under Xvfb takes about 2 s.
  "$VT_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.vortaine-ready"
fi
# No inherited output: a lingering server would hold the caller's pipe open.
wineserver -p </dev/null >/dev/null 2>&1 || true  # already running is fine
# Start Wine's background services now, with no terminal or pipe of ours:
# started by a test they would hold the test runner's output open.
"$VT_WINE" cmd /c exit </dev/null >/dev/null 2>&1 || true

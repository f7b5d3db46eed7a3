#!/usr/bin/env bash
# Only the platform layer may include the systems' own headers.
set -euo pipefail
cd "$(dirname "$0")/.."
pattern='#include <(windows\.h|winuser\.h|wingdi\.h|mmsystem\.h|ole2\.h|olectl\.h|X11/|GL/glx|dlfcn\.h|unistd\.h|fcntl\.h|sys/|pthread\.h|dirent\.h)'
hits=$(grep -rnE "$pattern" --include='*.cpp' --include='*.h' \
  core engine host io gl textures geometry scene audio include 2>/dev/null || true)
if [ -n "$hits" ]; then
  echo "System headers outside platform/:" >&2
  echo "$hits" >&2
  exit 1
fi
echo "ok: system headers appear only under platform/"

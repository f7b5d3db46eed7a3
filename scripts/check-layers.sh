#!/usr/bin/env bash
# The engine's layering: only the platform layer includes the systems' own
# headers (OpenGL's among them); zlib is called from io/ alone; and the
# engine object's class stays inside engine/ (tests of the engine itself
# aside): every other manager reaches it through engine/engine_calls.h.
set -euo pipefail
cd "$(dirname "$0")/.."
engine_dirs="core engine host io gl textures geometry scene audio include"
failed=0

report() {
  if [ -n "$2" ]; then
    echo "$1:" >&2
    echo "$2" >&2
    failed=1
  fi
}

system='#include <(windows\.h|winuser\.h|wingdi\.h|mmsystem\.h|ole2\.h|olectl\.h|X11/|GL/|EGL/|dlfcn\.h|unistd\.h|fcntl\.h|sys/|pthread\.h|dirent\.h)'
# shellcheck disable=SC2086
report "System headers outside platform/" \
  "$(grep -rnE "$system" --include='*.cpp' --include='*.h' $engine_dirs 2>/dev/null || true)"

# shellcheck disable=SC2086
report "zlib outside io/" \
  "$(grep -rnE '#include <zlib\.h>' --include='*.cpp' --include='*.h' $engine_dirs platform 2>/dev/null | grep -v '^io/' || true)"

# shellcheck disable=SC2086
report "libdeflate outside io/" \
  "$(grep -rnE '#include <libdeflate\.h>' --include='*.cpp' --include='*.h' $engine_dirs platform 2>/dev/null | grep -v '^io/' || true)"

report "The engine class's header outside engine/" \
  "$(git ls-files '*.cpp' '*.h' | grep -vE '^(engine|tests/engine)/' |
    xargs grep -nE '#include "engine/sys_engine\.h"' 2>/dev/null || true)"

[ "$failed" = 0 ] || exit 1
echo "ok: system headers only under platform/, zlib and libdeflate only in io/, the engine class only in engine/"

#!/usr/bin/env bash
# The engine's layering: each folder includes only the folders below it
# (the table below); only the platform layer includes the systems' own
# headers (OpenGL's among them); zlib is called from io/ alone; and the
# engine object's class stays inside engine/ (tests of the engine itself
# aside): a manager reaches the others through core/registry.h and asks of
# a higher one through core/engine_calls.h.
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

# The floors, from the ground up: each folder of the engine and the folders
# its includes may name besides its own ("include" is include/vortaine/).
# Two folders that are not paired here may not meet, so no include runs back
# up a floor and no two folders include each other.
layers="
include:
core: include
platform: include
host: include core platform
io: include core platform host
gl: include core platform host
geometry: include core platform host io gl
scene: include core platform host gl
textures: include core platform host io gl
audio: include core platform host io
engine: include core platform host io gl geometry scene textures audio
"

layer_faults=""
while IFS=: read -r folder allowed; do
  [ -n "$folder" ] || continue
  dir=$folder
  [ "$folder" = include ] && dir=include/vortaine
  below=${allowed# }
  allowed=" $folder $allowed "
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    target=${hit#*#include \"}
    target=${target%%/*}
    [ "$target" = vortaine ] && target=include
    case "$allowed" in
      *" $target "*) ;;
      *) layer_faults+="$hit ($folder/ may include only ${below:-itself})"$'\n' ;;
    esac
  done < <(git ls-files "$dir/*.cpp" "$dir/*.h" | xargs -r grep -nE '#include "[a-z0-9_]+/' || true)
done <<<"$layers"
report "Includes that run back up a floor" "${layer_faults%$'\n'}"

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
echo "ok: every include on its own floor or below, system headers only under platform/, zlib and libdeflate only in io/, the engine class only in engine/"

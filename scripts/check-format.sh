#!/usr/bin/env bash
# Every tracked C++ source and header is laid out as .clang-format says;
# the files that are not are named. `clang-format -i FILE` mends one.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is not installed (scripts/install-deps.sh)" >&2; exit 1; }
report=$(git ls-files -z '*.cpp' '*.h' | xargs -0 -n 50 -P 4 clang-format --dry-run 2>&1 || true)
files=$(printf '%s\n' "$report" | sed -nE 's/^([^:]+):[0-9]+:[0-9]+: (warning|error):.*/\1/p' | sort -u)
if [ -n "$files" ]; then
  echo "Not clang-format clean (clang-format -i mends them):" >&2
  printf '%s\n' "$files" | sed 's/^/  /' >&2
  exit 1
fi
echo "ok: every tracked .cpp and .h is clang-format clean"

#!/usr/bin/env bash
# Every tracked shell script (by its ending or its first line) passes
# ShellCheck; what it finds is shown. It runs from the repository's root, so
# that the scripts' "source=scripts/..." directives resolve.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v shellcheck >/dev/null || { echo "shellcheck is not installed (scripts/install-deps.sh)" >&2; exit 1; }
scripts=()
while IFS= read -r file; do
  case "${file##*/}" in
    *.sh) scripts+=("$file") ;;
    *.*) ;;
    *) head -n 1 "$file" | grep -qE '^#!.*\b(ba)?sh\b' && scripts+=("$file") ;;
  esac
done < <(git ls-files)
if ! shellcheck -x "${scripts[@]}" >&2; then
  echo "ShellCheck finds the faults above" >&2
  exit 1
fi
echo "ok: ShellCheck finds nothing in the ${#scripts[@]} shell scripts"

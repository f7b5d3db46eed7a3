#!/usr/bin/env bash
# The first Windows tests on a fresh build tree start together on a Wine
# prefix that does not exist yet: one of them makes it, the others wait, and
# all of them run. Usage: wine_first_run_test.sh WINE_RUN DIR PROGRAM ARGS...
set -uo pipefail
wine_run=$1 dir=$2
shift 2
prefix="$dir/prefix"
# The program's width picks the 32- or 64-bit prefix: both are this one.
export VT_WINEPREFIX="$prefix" VT_WINEPREFIX64="$prefix"
stop_server() { WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; }
stop_server
rm -rf "$dir"
mkdir -p "$dir"

pids=()
for i in 1 2 3 4; do
  timeout 150 "$wine_run" "$@" >"$dir/out.$i" 2>"$dir/err.$i" &
  pids+=($!)
done
failed=0
for i in 1 2 3 4; do
  status=0
  wait "${pids[$((i - 1))]}" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "run $i ended with status $status (124: still waiting after 150 s)"
    failed=1
  fi
done
cat "$dir"/out.* | head -n 4
# Exactly one run said that it makes the prefix.
made=$(cat "$dir"/err.* | grep -c "Making the Wine prefix $prefix")
if [ "$made" -ne 1 ]; then
  echo "the prefix was announced $made times, not once"
  failed=1
fi
[ -f "$prefix/.vortaine-ready" ] || { echo "the prefix is not marked ready"; failed=1; }
stop_server
rm -rf "$dir"
exit $failed

#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz for a few seconds each, from its seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
shopt -s nullglob
targets=(build/fuzz/bin/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then echo "no fuzz targets built"; exit 0; fi
root=$(pwd)
# The targets write scratch files into the working directory.
mkdir -p build/fuzz/work
for t in "${targets[@]}"; do
  name=$(basename "$t")
  corpus="$root/build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/${name#fuzz_}"
  if [ -d "$seeds" ]; then cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true; fi
  # Inputs stay about the size of the seeds where a larger one only costs
  # time (a package is written to disk and indexed per run, a BMP decoded
  # whole), so that a run of a few seconds explores rather than copies.
  limit=()
  case "$name" in
    fuzz_package | fuzz_packer_entry | fuzz_bmp) limit=(-max_len=1024) ;;
  esac
  echo "-- $name (${seconds}s)"
  (cd build/fuzz/work && "$root/$t" "${limit[@]}" -max_total_time="$seconds" -rss_limit_mb=1024 -malloc_limit_mb=512 "$corpus" >"$root/build/fuzz/$name.log" 2>&1) ||
    { tail -40 "build/fuzz/$name.log" >&2; echo "$name found a fault" >&2; exit 1; }
  grep -E '^(#[0-9]+\s+DONE|Done )' "build/fuzz/$name.log" || true
done

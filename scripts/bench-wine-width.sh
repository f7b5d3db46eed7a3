#!/usr/bin/env bash
# The x64 DLL against the 32-bit one under Wine: runs the timed host
# (bench/width) of build/win32 and of build/win64 in turn, each in a
# directory of its own, VT_WIDTH_RUNS times (3), and prints every measure's
# median of both with the ratio x64 / 32-bit (below 1: the x64 DLL is
# faster). Wine's figures are relative only; there is no target. Skipped when
# either build has no host.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out="$root/build/width-bench"
for preset in win32 win64; do
  if [ ! -f "build/$preset/bin/width_host.exe" ]; then
    echo "no build/$preset/bin/width_host.exe: build the win32 and win64 presets first" >&2
    exit 0
  fi
done
rm -rf "$out"
for preset in win32 win64; do
  mkdir -p "$out/$preset"
  cp "build/$preset/bin/Vortaine.dll" "build/$preset/bin/width_host.exe" "$out/$preset/"
done
for _ in $(seq "${VT_WIDTH_RUNS:-3}"); do
  for preset in win32 win64; do
    (cd "$out/$preset" && "$root/scripts/wine-run" ./width_host.exe) >>"$out/$preset.txt"
  done
done
python3 - "$out/win32.txt" "$out/win64.txt" <<'PY'
import statistics, sys
def read(path):
    rows = {}
    for line in open(path):
        parts = line.split()
        if len(parts) == 3 and parts[0] != "pointer_bits":
            rows.setdefault(parts[0], ([], parts[2]))[0].append(float(parts[1]))
    return {name: (statistics.median(values), unit) for name, (values, unit) in rows.items()}
w32, w64 = read(sys.argv[1]), read(sys.argv[2])
if not w32 or not w64:
    sys.exit("a timed host printed nothing")
print(f"{'measure':30} {'win32':>10} {'win64':>10}  {'unit':9} x64/32-bit")
for name, (a, unit) in w32.items():
    if name in w64:
        b = w64[name][0]
        print(f"{name:30} {a:10.4g} {b:10.4g}  {unit:9} {b / a:6.2f}")
PY

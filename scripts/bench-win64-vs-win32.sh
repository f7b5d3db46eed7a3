#!/usr/bin/env bash
# The x64 DLL against the 32-bit one under Wine: every benchmark that both
# Windows builds ran (scripts/bench.sh win32 and win64, which leave each
# program's figures in build/<preset>/bench-run/NAME.json), the median time
# of each build and the ratio x64 / 32-bit (below 1: the x64 build is
# faster), the draw and texture-load programs first. Wine's figures are
# relative only; there is no target. With --run it runs both first.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --run ]; then
  bash scripts/bench.sh win32 >/dev/null
  bash scripts/bench.sh win64 >/dev/null
fi
python3 - build/win32/bench-run build/win64/bench-run <<'PY'
import glob, json, os, sys
first = ["bench_gl", "bench_geometry", "bench_textures"]  # draws and texture loads
def medians(directory):
    out = {}
    for path in glob.glob(os.path.join(directory, "bench_*.json")):
        program = os.path.basename(path)[:-5]
        try:
            runs = json.load(open(path))["benchmarks"]
        except (OSError, ValueError, KeyError):
            continue
        for r in runs:
            if r.get("aggregate_name") == "median" and "error_occurred" not in r:
                out[(program, r["run_name"])] = (r["real_time"], r["time_unit"])
    return out
w32, w64 = medians(sys.argv[1]), medians(sys.argv[2])
common = sorted(set(w32) & set(w64), key=lambda k: (first.index(k[0]) if k[0] in first else len(first), k))
if not common:
    sys.exit("no benchmark ran in both Windows builds: run scripts/bench.sh win32 and win64 first")
print(f"{'program':16} {'benchmark':44} {'win32':>10} {'win64':>10} unit  x64/32-bit")
for key in common:
    (a, unit), (b, unit64) = w32[key], w64[key]
    if unit != unit64:
        continue
    print(f"{key[0]:16} {key[1]:44} {a:10.4g} {b:10.4g} {unit:4} {b / a:7.2f}")
PY

#!/usr/bin/env bash
# Builds and runs the analysis benchmark, then prints each analysis time as a ratio to the
# baseline of the same row measured in the same run (CPU time, so that other work on the machine
# does not move the ratio).
# Usage: tools/bench.sh [build-dir]   (default: build-bench, configured Release)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target bench_analysis -j2
json="$(mktemp)"
trap 'rm -f "$json"' EXIT
"$build/bench/bench_analysis" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=console --benchmark_out="$json" --benchmark_out_format=json
python3 - "$json" <<'PY'
import json, sys
rows = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    kind, name = b["run_name"].split("/", 1)
    rows.setdefault(name, {})[kind] = b["cpu_time"]
print("\n%-24s %s" % ("design / points", "analysis : baseline, CPU time (median of 5)"))
for name, r in rows.items():
    if "analysis" in r and "baseline" in r and r["baseline"]:
        print("%-24s %.2f" % (name, r["analysis"] / r["baseline"]))
PY

#!/usr/bin/env bash
# ConvertHexText against Python 3 on the very same input file, in one run:
# the conversion benchmark and, by timeit, the Python lines that do the same
# work, in short rounds that take turns. A round's figure for each side is
# its best of 9 repetitions, as timeit's documentation advises: on a shared
# machine the slower repetitions measure the other processes. The ratio of a
# round is Python's best over Lorvane's; the summary gives the least, the
# median and the greatest of the rounds' ratios, and of each side's
# repetitions over all rounds, to show how much the figures move.
#
#   bench/compare.sh [ROUNDS [INPUT_FILE]]
#
# ROUNDS defaults to 5. Without INPUT_FILE it takes the benchmark's own
# 5999-character mixed dump. Both sides run on one processor, the last one
# or COMPARE_CPU, so that they meet the same neighbours. CONVERSION_BENCH
# names the benchmark binary (default build-test's).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench=${CONVERSION_BENCH:-$root/build-test/bench/conversion_bench}
rounds=${1:-5}
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT

pin=(taskset -c "${COMPARE_CPU:-$(($(nproc) - 1))}")

input=${2:-$workdir/mixed-dump.txt}
[ -n "${2:-}" ] || "$bench" --write-mixed-dump="$input"

for ((round = 1; round <= rounds; round++)); do
    "${pin[@]}" "$bench" --input="$input" --benchmark_filter='^ConvertFile/' --benchmark_repetitions=9 \
        --benchmark_min_time=0.05 --benchmark_format=json >"$workdir/lorvane-$round.json"
    "${pin[@]}" python3 - "$input" >"$workdir/python-$round.json" <<'PYTHON'
import json, sys, timeit

text = open(sys.argv[1], encoding="latin-1").read()
lines = {
    "UTF8": "bytes.fromhex(text).decode('utf-8', 'replace')",
    "CP936": "bytes.fromhex(text).decode('utf-8', 'replace').encode('cp936', 'replace')",
}
result = {}
for target, line in lines.items():
    timer = timeit.Timer(line, globals={"text": text})
    number = max(1, timer.autorange()[0] // 4)
    result[target] = [seconds / number * 1e9 for seconds in timer.repeat(9, number)]
print(json.dumps(result))
PYTHON
done

python3 - "$workdir" "$rounds" "$input" <<'PYTHON'
import json, statistics, sys

workdir, rounds, input_path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
names = {"UTF8": "UTF-8 target", "CP936": "windows-936 target"}
lines = {"UTF8": "bytes.fromhex(s).decode('utf-8','replace')",
         "CP936": "bytes.fromhex(s).decode('utf-8','replace').encode('cp936','replace')"}
ratios = {target: [] for target in names}
repetitions = {side: {target: [] for target in names} for side in ("Lorvane", "Python")}


def spread(values, scale=1.0, unit=""):
    return " / ".join(f"{value * scale:.2f}{unit}" for value in (min(values), statistics.median(values), max(values)))


print(f"input: {input_path} ({len(open(input_path, 'rb').read())} characters); best of 9 repetitions each")
print(f"{'round':<6}{'target':<20}{'Lorvane':>12}{'Python':>12}{'ratio':>9}")
for round in range(1, rounds + 1):
    lorvane = {target: [] for target in names}
    for entry in json.load(open(f"{workdir}/lorvane-{round}.json"))["benchmarks"]:
        if entry.get("run_type") == "iteration":
            lorvane[entry["run_name"].split("/")[1]].append(entry["real_time"])
    python = json.load(open(f"{workdir}/python-{round}.json"))
    for target, name in names.items():
        repetitions["Lorvane"][target] += lorvane[target]
        repetitions["Python"][target] += python[target]
        ratio = min(python[target]) / min(lorvane[target])
        ratios[target].append(ratio)
        print(f"{round:<6}{name:<20}{min(lorvane[target]) / 1000:>9.2f} µs{min(python[target]) / 1000:>9.2f} µs{ratio:>8.2f}×")
print("least / median / greatest:")
for target, name in names.items():
    print(f"{name}: ratio {spread(ratios[target], unit='×')} over {rounds} rounds against Python's {lines[target]};"
          f" repetitions: Lorvane {spread(repetitions['Lorvane'][target], 1e-3)} µs,"
          f" Python {spread(repetitions['Python'][target], 1e-3)} µs")
PYTHON

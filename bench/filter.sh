#!/usr/bin/env bash
# lorvane-convert as a whole process, exec to exit, against xxd on the same
# bytes, in one run (exec_times: the commands take turns, medians of
# ROUNDS, 20 by default, with peak memory):
#   - the dump reader: --dump --bytes on a 64 KiB tshark -x text against
#     xxd -r on xxd's own text of the same bytes; then both on 256 times
#     the bytes, where start-up no longer counts;
#   - start-up: the 5999-character spaced dump, and an empty input, against
#     xxd -r -p; then the same with a shell around both (hyperfine).
# Then the reader alone in process, on the same 64 KiB texts.
#
#   bench/filter.sh [ROUNDS]
#
# BUILD names the build folder (default build-test). Needs xxd and hyperfine.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD:-$root/build-test}
rounds=${1:-20}
convert=$build/cli/lorvane-convert
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/one" "$work/many"
"$build/bench/dump_texts" "$work/one"
"$build/bench/dump_texts" "$work/many" 256
: >"$work/empty.txt"
for folder in one many; do
    "$convert" --dump --bytes <"$work/$folder/tshark-x.txt" | cmp -s - "$work/$folder/bytes.bin" ||
        { echo "lorvane-convert misread the $folder tshark -x text" >&2; exit 1; }
done

times=("$build/bench/exec_times" "$rounds")
echo "== 64 KiB tshark -x text ($(wc -c <"$work/one/tshark-x.txt") characters) against xxd -r on xxd's text"
"${times[@]}" "$convert --dump --bytes < $work/one/tshark-x.txt" "xxd -r < $work/one/xxd.txt"
echo "== the same bytes 256 times"
"${times[@]}" "$convert --dump --bytes < $work/many/tshark-x.txt" "xxd -r < $work/many/xxd.txt"
echo "== the 5999-character dump, and an empty input, against xxd -r -p"
"${times[@]}" "$convert < $work/one/dump5999.txt" "xxd -r -p < $work/one/dump5999.txt"
"${times[@]}" "$convert < $work/empty.txt" "xxd -r -p < $work/empty.txt"
echo "== the same with a shell around both"
hyperfine --runs "$rounds" --warmup 3 --style basic \
    "$convert < $work/one/dump5999.txt" "xxd -r -p < $work/one/dump5999.txt" 2>&1 | grep -E 'Time|±|faster|Benchmark'
echo "== the reader in process"
taskset -c "$(($(nproc) - 1))" "$build/bench/dump_reader_bench" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>&1 | grep -E '_median'

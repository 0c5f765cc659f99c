#!/usr/bin/env bash
# lorvane-convert as a whole process, exec to exit, against xxd on the same
# bytes, in one run (exec_times: the commands take turns, medians of
# ROUNDS, 20 by default, with peak memory):
#   - the dump reader: --dump --bytes on a 64 KiB tshark -x text against
#     xxd -r on xxd's own text of the same bytes, and the dump renderings
#     that show every byte, --dump (raw, the default) and --dump --utf8,
#     in a UTF-8 locale; then all on 256 times the bytes, where start-up no
#     longer counts;
#   - start-up: the 5999-character spaced dump, and an empty input, against
#     xxd -r -p; the dump's UTF-8 rendering in the locale's codeset (UTF-8
#     in a UTF-8 locale) and in windows-1252, which loads ICU's code pages;
#     then the dump with a shell around both (hyperfine).
# Then the instructions of one run of each (callgrind, which a busy machine
# does not disturb), in all and in the dynamic loader's start-up, and the
# reader alone in process, on the same 64 KiB texts.
#
#   bench/filter.sh [ROUNDS]
#
# BUILD names the build folder (default build-test). Needs xxd, hyperfine
# and valgrind.
set -euo pipefail
# The renderings' code page: the locale's codeset.
export LC_ALL=C.UTF-8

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
"${times[@]}" "$convert --dump --bytes < $work/one/tshark-x.txt" "$convert --dump < $work/one/tshark-x.txt" \
    "$convert --dump --utf8 < $work/one/tshark-x.txt" "xxd -r < $work/one/xxd.txt"
echo "== the same bytes 256 times"
"${times[@]}" "$convert --dump --bytes < $work/many/tshark-x.txt" "$convert --dump < $work/many/tshark-x.txt" \
    "$convert --dump --utf8 < $work/many/tshark-x.txt" "xxd -r < $work/many/xxd.txt"
echo "== the 5999-character dump, and an empty input, against xxd -r -p"
"${times[@]}" "$convert < $work/one/dump5999.txt" "xxd -r -p < $work/one/dump5999.txt"
"${times[@]}" "$convert < $work/empty.txt" "xxd -r -p < $work/empty.txt"
"${times[@]}" "$convert --utf8 < $work/one/dump5999.txt" "$convert --utf8 --code-page windows-1252 < $work/one/dump5999.txt" \
    "xxd -r -p < $work/one/dump5999.txt"
echo "== the same with a shell around both"
hyperfine --runs "$rounds" --warmup 3 --style basic \
    "$convert < $work/one/dump5999.txt" "xxd -r -p < $work/one/dump5999.txt" 2>&1 | grep -E 'Time|±|faster|Benchmark'
echo "== instructions of one run: in all, in the dynamic loader's start-up"
# instructions FILE COMMAND...: COMMAND's run with FILE on standard input.
instructions() {
    local input=$1 out=$work/callgrind.out total loader
    shift
    # Status 1 on the empty input: nothing decoded.
    valgrind --tool=callgrind --callgrind-out-file="$out" "$@" <"$input" >/dev/null 2>&1 || true
    total=$(awk '/^summary:/ {print $2}' "$out")
    loader=$(callgrind_annotate --inclusive=yes "$out" | awk '/:_dl_start / && !found {gsub(",", "", $1); print $1; found = 1}')
    printf '%10d %10d  %s < %s\n' "$total" "$loader" "$*" "$(basename "$input")"
}
instructions "$work/one/dump5999.txt" "$convert"
instructions "$work/one/dump5999.txt" "$convert" --utf8
instructions "$work/one/dump5999.txt" "$convert" --utf8 --code-page windows-1252
instructions "$work/one/dump5999.txt" xxd -r -p
instructions "$work/empty.txt" "$convert"
instructions "$work/empty.txt" xxd -r -p
instructions "$work/one/tshark-x.txt" "$convert" --dump --bytes
instructions "$work/one/tshark-x.txt" "$convert" --dump
instructions "$work/one/tshark-x.txt" "$convert" --dump --utf8
instructions "$work/one/xxd.txt" xxd -r
echo "== the reader in process"
taskset -c "$(($(nproc) - 1))" "$build/bench/dump_reader_bench" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>&1 | grep -E '_median'

#!/usr/bin/env bash
# Whole-process figures for Lorvane on an Xvfb display of its own with
# openbox: start-up (exec to the window mapped) and peak memory against the
# toolkit's floor, alternating the two; CPU time and wake-ups while idle;
# the in-process refresh; the conversion's own benchmark; and a clipboard
# read against a well-behaved owner.
#   bench/perf.sh [ROUNDS]
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}"
rounds=${1:-15}
build_dir="$LORVANE_ROOT/build-test"
cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)" >/dev/null

start_desktop
export LANG=C.UTF-8 LC_ALL=C.UTF-8

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }

probe="$build_dir/bench/startup_probe"
: >/tmp/lorvane-perf-app
: >/tmp/lorvane-perf-floor
for ((i = 0; i < rounds; i++)); do
    "$probe" 0.5 "$build_dir/app/lorvane" >>/tmp/lorvane-perf-app
    "$probe" 0.5 "$build_dir/bench/qt_floor" >>/tmp/lorvane-perf-floor
done
app_ms=$(field mapped_ms </tmp/lorvane-perf-app | median)
floor_ms=$(field mapped_ms </tmp/lorvane-perf-floor | median)
app_kb=$(field peak_rss_kb </tmp/lorvane-perf-app | median)
floor_kb=$(field peak_rss_kb </tmp/lorvane-perf-floor | median)

# CPU ticks (utime + stime) and context switches of a running process over 10 s.
idle_cost() {
    local pid=$1 before after switches_before switches_after
    before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    switches_before=$(awk '/ctxt_switches/ {s += $2} END {print s}' "/proc/$pid/status")
    sleep 10
    after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    switches_after=$(awk '/ctxt_switches/ {s += $2} END {print s}' "/proc/$pid/status")
    echo "$((after - before)) CPU ticks, $((switches_after - switches_before)) context switches"
}

"$build_dir/app/lorvane" &
lorvane_pid=$!
DESKTOP_PIDS+=("$lorvane_pid")
window=$(xdotool search --sync --onlyvisible --name '^Lorvane$' | head -n 1)
xmessage -geometry +40+40 "another program" &
DESKTOP_PIDS+=("$!")
other=$(xdotool search --sync --onlyvisible --name '^xmessage$' | head -n 1)
xdotool windowactivate --sync "$other"
sleep 2
background=$(idle_cost "$lorvane_pid")
xdotool windowactivate --sync "$window"
sleep 2
focused=$(idle_cost "$lorvane_pid")

refresh=$("$build_dir/bench/refresh_bench" -iterations 500 2>/dev/null | awk '/msecs per iteration/ {print $1}')

cat <<REPORT
Lorvane performance, $(date -u +%Y-%m-%d), $(nproc) cores, median of $rounds rounds
start-up, exec to window mapped: lorvane ${app_ms} ms, Qt floor ${floor_ms} ms, ratio $(awk "BEGIN {printf \"%.2f\", $app_ms / $floor_ms}")
peak RSS: lorvane ${app_kb} kB, Qt floor ${floor_kb} kB, difference $((${app_kb%.*} - ${floor_kb%.*})) kB
idle 10 s behind another program's active window: $background
idle 10 s focused: $focused
refresh from a clipboard change to both views (5999-character dump): ${refresh} ms
REPORT
"$build_dir/bench/conversion_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
    awk '/_median/ {print "ConvertHexText " $1 ": " $2 " " $3}'
"$build_dir/bench/selection_reader_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
    awk '/_median/ {print "clipboard read from xclip " $1 ": " $2 " " $3}'

#!/usr/bin/env bash
# Whole-process figures for Lorvane on an Xvfb display of its own with
# openbox, each against a Qt program measured the same way in the same run:
# - start-up against the toolkit's floor (bench/Floor.cpp), the two in turn:
#   exec to the window mapped, to its first drawing and to its first complete
#   paint (damage notices on the window), and peak memory;
# - CPU time and wake-ups while idle;
# - the refresh as a user meets it: another program copies a 5999-character
#   dump while the window, kept on top, is in the background; from the copy
#   to the first drawing on the window, against a bare window whose
#   word-wrapped label shows the clipboard (bench/ClipboardLabel.cpp);
# - the refresh in process (refresh_bench) and the conversion's benchmark;
# - a clipboard read against a well-behaved owner (selection_reader_bench).
#   bench/perf.sh [ROUNDS]
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
source "$(dirname "$0")/figures.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}"
rounds=${1:-15}
build_dir="$LORVANE_ROOT/build-test"
cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)" >/dev/null

start_desktop
results=$(mktemp -d)
trap 'kill "${DESKTOP_PIDS[@]}" 2>/dev/null || true; rm -rf "$results"' EXIT
export LANG=C.UTF-8 LC_ALL=C.UTF-8

probe="$build_dir/bench/startup_probe"
for ((i = 0; i < rounds; i++)); do
    "$probe" 0.5 "$build_dir/app/lorvane" >>"$results/start-app"
    "$probe" 0.5 "$build_dir/bench/qt_floor" >>"$results/start-floor"
done
startup_medians app "$results/start-app"
startup_medians floor "$results/start-floor"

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

# Starts a program whose window is titled $1; sets started_pid and started_window.
start_program() {
    local title=$1
    shift
    "$@" >/dev/null 2>&1 &
    started_pid=$!
    DESKTOP_PIDS+=("$started_pid")
    started_window=$(xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)
}

stop_program() { kill "$started_pid"; wait "$started_pid" 2>/dev/null || true; }

on_top() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }

# Waits up to 2 s for the window manager to put the window on top.
wait_on_top() {
    local wait
    for ((wait = 0; wait < 20; wait++)); do
        on_top "$1" && return 0
        sleep 0.1
    done
    return 1
}

# Ticks Always On Top with a click, as a user does.
tick_always_on_top() {
    local window=$1 tries
    for ((tries = 0; tries < 5; tries++)); do
        xdotool mousemove --window "$window" 14 212 click 1
        wait_on_top "$window" && return 0
    done
    echo "could not tick Always On Top" >&2
    return 1
}

xmessage -geometry +40+40 "another program" &
DESKTOP_PIDS+=("$!")
other=$(xdotool search --sync --onlyvisible --name '^xmessage$' | head -n 1)
# Qt reports a program inactive only once the focus has stayed away a moment.
to_background() { xdotool windowactivate --sync "$other"; sleep 1; }

start_program Lorvane "$build_dir/app/lorvane"
to_background
background=$(idle_cost "$started_pid")
xdotool windowactivate --sync "$started_window"
sleep 2
focused=$(idle_cost "$started_pid")
stop_program

# Lorvane and the bare window take turns, each alone on the display.
copies="$build_dir/bench/clipboard_probe"
for ((block = 0; block < 2; block++)); do
    start_program Lorvane "$build_dir/app/lorvane"
    tick_always_on_top "$started_window"
    to_background
    "$copies" "$started_window" "$rounds" >>"$results/copy-app"
    stop_program
    start_program "clipboard label" "$build_dir/bench/clipboard_label"
    wait_on_top "$started_window"
    to_background
    "$copies" "$started_window" "$rounds" >>"$results/copy-label"
    stop_program
done
copy_app_ms=$(field refresh_ms <"$results/copy-app" | median)
copy_label_ms=$(field refresh_ms <"$results/copy-label" | median)

refresh=$("$build_dir/bench/refresh_bench" -median 5 -iterations 100 2>/dev/null |
    awk '/msecs per iteration/ {print $1}')

cat <<REPORT
Lorvane performance, $(date -u +%Y-%m-%d), $(nproc) cores, medians of $rounds start-ups and $((2 * rounds)) copies
start-up, exec to window mapped: lorvane ${app_mapped_ms} ms, Qt floor ${floor_mapped_ms} ms, ratio $(ratio "$app_mapped_ms" "$floor_mapped_ms")
start-up, exec to first drawing after the map: lorvane ${app_first_damage_ms} ms, Qt floor ${floor_first_damage_ms} ms, ratio $(ratio "$app_first_damage_ms" "$floor_first_damage_ms")
start-up, exec to first complete paint: lorvane ${app_painted_ms} ms, Qt floor ${floor_painted_ms} ms, ratio $(ratio "$app_painted_ms" "$floor_painted_ms")
peak RSS: lorvane ${app_peak_rss_kb} kB, Qt floor ${floor_peak_rss_kb} kB, difference $((${app_peak_rss_kb%.*} - ${floor_peak_rss_kb%.*})) kB
idle 10 s behind another program's active window: $background
idle 10 s focused: $focused
refresh, another program's copy (5999-character dump) to the first drawing on the window, in the background and on top: lorvane ${copy_app_ms} ms, bare label window ${copy_label_ms} ms, ratio $(ratio "$copy_app_ms" "$copy_label_ms")
refresh in process, clipboard change to the first paint (refresh_bench): ${refresh} ms
REPORT
"$build_dir/bench/conversion_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
    awk '/_median/ {print "ConvertHexText " $1 ": " $2 " " $3}'
"$build_dir/bench/selection_reader_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
    awk '/_median/ {print "clipboard read from xclip " $1 ": " $2 " " $3}'

#!/usr/bin/env bash
# Whole-process figures for Lorvane.exe under Wine, on an Xvfb display of its
# own with openbox and a fresh Wine prefix whose server runs throughout:
# - start-up against a Win32 window with one label (bench/windows/Floor.cpp),
#   the two in turn, measured from outside by the Linux build's
#   startup_probe: exec to the window mapped, to its first drawing and to its
#   first complete paint, and peak memory;
# - context switches of the program's threads while idle for 10 s, behind
#   another program's active window and focused;
# - the size of Lorvane.exe;
# - ConvertHexText on the 5999-character mixed dump, the Windows build under
#   Wine against the Linux build, timed alike (bench/ConversionTiming.cpp),
#   both on one processor, taking turns.
#   bench/windows-perf.sh [ROUNDS]
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
source "$(dirname "$0")/figures.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}" "${WINDOWS_BUILD_PACKAGES[@]}" \
    "${WINDOWS_TEST_PACKAGES[@]}"
rounds=${1:-15}
cd "$LORVANE_ROOT"
cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)" --target startup_probe conversion_timing >/dev/null
cmake --preset windows -DLORVANE_BUILD_BENCHMARKS=ON >/dev/null
cmake --build --preset windows --parallel "$(nproc)" --target lorvane win32_floor conversion_timing >/dev/null
probe="$LORVANE_ROOT/build-test/bench/startup_probe"
exe="$LORVANE_ROOT/build-windows/Lorvane.exe"
floor="$LORVANE_ROOT/build-windows/bench/windows/win32_floor.exe"
timing_linux="$LORVANE_ROOT/build-test/bench/conversion_timing"
timing_windows="$LORVANE_ROOT/build-windows/bench/windows/conversion_timing.exe"

start_desktop
results=$(mktemp -d)
export WINEPREFIX="$results/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
mkdir -p "$WINEPREFIX"
"$wineserver" --persistent
"$wine" wineboot --init >/dev/null 2>&1
trap '"$wineserver" --kill; kill "${DESKTOP_PIDS[@]}" 2>/dev/null || true; rm -rf "$results"' EXIT

# A start of each first, so that neither pays alone for what Wine loads once.
"$probe" 0.5 "$wine" "$exe" >/dev/null
"$probe" 0.5 "$wine" "$floor" >/dev/null
for ((i = 0; i < rounds; i++)); do
    "$probe" 0.5 "$wine" "$exe" >>"$results/start-app"
    "$probe" 0.5 "$wine" "$floor" >>"$results/start-floor"
done
startup_medians app "$results/start-app"
startup_medians floor "$results/start-floor"

# Context switches of all the process's threads, and their CPU ticks.
counters() {
    local task switches=0 ticks=0
    for task in /proc/"$1"/task/*; do
        switches=$((switches + $(awk '/ctxt_switches/ {s += $2} END {print s}' "$task/status")))
        ticks=$((ticks + $(awk '{print $14 + $15}' "$task/stat")))
    done
    echo "$switches $ticks"
}
idle_cost() {
    local before after
    read -r -a before <<<"$(counters "$1")"
    sleep 10
    read -r -a after <<<"$(counters "$1")"
    echo "$((after[0] - before[0])) context switches, $((after[1] - before[1])) CPU ticks"
}

xmessage -geometry +40+40 "another program" &
DESKTOP_PIDS+=("$!")
other=$(xdotool search --sync --onlyvisible --name '^xmessage$' | head -n 1)
xdotool mousemove 0 0
"$wine" "$exe" &
app=$!
window=$(xdotool search --sync --onlyvisible --name '^Lorvane$' | head -n 1)
sleep 2
xdotool windowactivate --sync "$other"
sleep 1
background=$(idle_cost "$app")
xdotool windowactivate --sync "$window"
sleep 2
focused=$(idle_cost "$app")
wmctrl -i -c "$window"
wait "$app"

# The conversion, five times each way in turn on one processor; medians.
for code_page in windows-936 UTF-8; do
    for ((i = 0; i < 5; i++)); do
        taskset -c 0 "$timing_linux" "$code_page" >>"$results/convert-linux-$code_page"
        taskset -c 0 "$wine" "$timing_windows" "$code_page" >>"$results/convert-windows-$code_page"
    done
done
conversion_line() {
    local linux windows
    linux=$(field ns_per_conversion <"$results/convert-linux-$1" | median)
    windows=$(field ns_per_conversion <"$results/convert-windows-$1" | median)
    echo "ConvertHexText, mixed dump, $1: Lorvane.exe's build $windows ns, the Linux build $linux ns, ratio $(ratio "$windows" "$linux")"
}

cat <<REPORT
Lorvane.exe under $("$wine" --version), $(date -u +%Y-%m-%d), $(nproc) cores, medians of $rounds start-ups each
start-up, exec to window mapped: Lorvane.exe ${app_mapped_ms} ms, Win32 floor ${floor_mapped_ms} ms, ratio $(ratio "$app_mapped_ms" "$floor_mapped_ms")
start-up, exec to first drawing after the map: Lorvane.exe ${app_first_damage_ms} ms, Win32 floor ${floor_first_damage_ms} ms, ratio $(ratio "$app_first_damage_ms" "$floor_first_damage_ms")
start-up, exec to first complete paint: Lorvane.exe ${app_painted_ms} ms, Win32 floor ${floor_painted_ms} ms, ratio $(ratio "$app_painted_ms" "$floor_painted_ms")
peak RSS: Lorvane.exe ${app_peak_rss_kb} kB, Win32 floor ${floor_peak_rss_kb} kB
idle 10 s behind another program's active window: $background
idle 10 s focused (the input box's caret blinks): $focused
size of Lorvane.exe: $(stat -c %s "$exe") bytes
$(conversion_line windows-936)
$(conversion_line UTF-8)
REPORT

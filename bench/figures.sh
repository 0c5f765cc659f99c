# Shared by perf.sh and windows-perf.sh: figures out of startup_probe's lines.
# shellcheck shell=bash

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }
ratio() { awk "BEGIN {printf \"%.2f\", $1 / $2}"; }

# startup_medians NAME FILE: sets NAME_mapped_ms, NAME_first_damage_ms,
# NAME_painted_ms and NAME_peak_rss_kb to the medians of FILE's lines.
startup_medians() {
    local figure
    for figure in mapped_ms first_damage_ms painted_ms peak_rss_kb; do
        declare -g "$1_$figure=$(field "$figure" <"$2" | median)"
    done
}

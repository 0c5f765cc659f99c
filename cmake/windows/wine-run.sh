#!/usr/bin/env bash
# wine-run.sh PREFIX PROGRAM [ARGUMENT...]: runs a Windows program under
# Wine's 64-bit loader in the Wine prefix PREFIX, making the prefix at the
# first run. The prefix's wineserver is kept for 30 seconds after its last
# program ends, so that a run of many short tests starts it once.
set -euo pipefail
export WINEPREFIX=$1
shift
# Debian keeps the 64-bit loader in Wine's own folder, off the PATH.
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko, which nothing here needs and Wine would offer to fetch;
# no menu entries on the host.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}

# The server and Wine's services are started here, by one run at a time,
# with no output of their own: services started by the program itself would
# hold its output open, and whoever reads it waiting, long after it ends.
# Nor do they keep the lock.
start_wine() {
    if "$WINESERVER" -p30; then
        if [ -e "$WINEPREFIX.ready" ]; then
            "$WINE" wineboot
        else
            "$WINE" wineboot --init
            touch "$WINEPREFIX.ready"
        fi
    fi
}
mkdir -p "$WINEPREFIX"
(
    flock 9
    start_wine </dev/null >/dev/null 2>&1 9>&-
) 9>"$WINEPREFIX.lock"
exec "$WINE" "$@"

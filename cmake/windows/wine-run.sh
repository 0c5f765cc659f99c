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

# Fails when the prefix's server already runs, which is what is wanted.
"$WINESERVER" -p30 2>/dev/null || true
if [ ! -e "$WINEPREFIX.ready" ]; then
    (
        flock 9
        if [ ! -e "$WINEPREFIX.ready" ]; then
            "$WINE" wineboot --init >/dev/null 2>&1
            touch "$WINEPREFIX.ready"
        fi
    ) 9>"$WINEPREFIX.lock"
fi
exec "$WINE" "$@"

#!/usr/bin/env bash
# Takes the README's screenshot: Lorvane on an Xvfb display of its own,
# showing the conversion of a packet's hex dump. Writes docs/screenshot.png.
set -euo pipefail
source "$(dirname "$0")/common.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}"
build_preset run >/dev/null

start_desktop 1024x768x24
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# An HTTP request line and a UTF-8 greeting, as a packet analyser shows them.
printf '%s' "47 45 54 20 2F 20 48 54 54 50 2F 31 2E 31 20 E4 BD A0 E5 A5 BD 20 C3 A9 74 C3 A9" |
    xclip -selection clipboard -i 2>/dev/null
"$LORVANE_ROOT/build/app/lorvane" 2>/dev/null &
DESKTOP_PIDS+=($!)
window=$(xdotool search --sync --onlyvisible --name '^Lorvane$' | head -n 1)
sleep 1
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
eval "$(xwininfo -id "$window" | awk -F: '{gsub(/ /, "", $2)}
    /Absolute upper-left X/ {print "x=" $2} /Absolute upper-left Y/ {print "y=" $2}
    /Width/ {print "w=" $2} /Height/ {print "h=" $2}')"
import -window root -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" \
    +repage "$LORVANE_ROOT/docs/screenshot.png"
echo "wrote docs/screenshot.png"

#!/usr/bin/env bash
# Takes the README's screenshot: Lorvane on an Xvfb display of its own,
# showing the conversion of a packet's hex dump. Writes docs/screenshot.png.
set -euo pipefail
source "$(dirname "$0")/common.sh"
ensure_packages "${BUILD_PACKAGES[@]}" xvfb openbox xdotool x11-utils xclip imagemagick
build "$LORVANE_ROOT/build" -DLORVANE_BUILD_TESTS=OFF -DLORVANE_BUILD_BENCHMARKS=OFF >/dev/null

exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null & echo "pid $!")
read -r _ xvfb_pid <&3
read -r display <&3
export DISPLAY=":$display" LANG=C.UTF-8 LC_ALL=C.UTF-8
openbox 2>/dev/null &
openbox_pid=$!
lorvane_pid=
trap 'kill $lorvane_pid $openbox_pid $xvfb_pid 2>/dev/null || true' EXIT
until wmctrl -m >/dev/null 2>&1; do sleep 0.1; done

# An HTTP request line and a UTF-8 greeting, as a packet analyser shows them.
printf '%s' "47 45 54 20 2F 20 48 54 54 50 2F 31 2E 31 20 E4 BD A0 E5 A5 BD 20 C3 A9 74 C3 A9" |
    xclip -selection clipboard -i 2>/dev/null
"$LORVANE_ROOT/build/app/lorvane" 2>/dev/null &
lorvane_pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Lorvane$' | head -n 1)
sleep 1
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
eval "$(xwininfo -id "$window" | awk -F: '{gsub(/ /, "", $2)}
    /Absolute upper-left X/ {print "x=" $2} /Absolute upper-left Y/ {print "y=" $2}
    /Width/ {print "w=" $2} /Height/ {print "h=" $2}')"
import -window root -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" \
    +repage "$LORVANE_ROOT/docs/screenshot.png"
echo "wrote docs/screenshot.png"

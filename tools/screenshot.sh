#!/usr/bin/env bash
# Starts a window program on a virtual screen and saves a screenshot of it.
# Usage: tools/screenshot.sh PROGRAM OUTPUT.png [SECONDS] [-- command to run on the display first]
# Needs xvfb, x11-utils and imagemagick; a window manager (openbox) is used
# when installed, so that the frame and caption show too.
set -euo pipefail
program=$1
output=$2
settle=${3:-1}
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
command -v openbox >/dev/null && { openbox >/dev/null 2>&1 & }
"$program" >/dev/null 2>&1 &
for _ in $(seq 100); do xdotool search --onlyvisible --pid $! >/dev/null 2>&1 && break; sleep 0.1; done
sleep "$settle"
if [ -n "${SCREENSHOT_ACTIONS:-}" ]; then eval "$SCREENSHOT_ACTIONS"; sleep 1; fi
/usr/bin/import -window root "$output"
echo "saved $output"

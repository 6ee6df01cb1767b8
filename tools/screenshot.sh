#!/usr/bin/env bash
# Starts a window program on a virtual screen and saves a screenshot of its
# window, frame included.
# Usage: [SCREENSHOT_ACTIONS=commands] [SCREENSHOT_SCREEN=WxHxDEPTH] tools/screenshot.sh PROGRAM OUTPUT.png [SECONDS] [ARGUMENT...]
# The actions run on the display before the shot (xdotool, click_in below);
# the arguments go to the program. The screen is 800x600x24 unless a bigger
# window needs more.
# Needs xvfb, x11-utils, xdotool and imagemagick; a window manager (openbox)
# is used when installed, so that the frame and caption show too.
set -euo pipefail
program=$1
output=$2
settle=${3:-2}
shift $(($# < 3 ? $# : 3))
# Xvfb picks a free display itself and names it on the file given.
number_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${SCREENSHOT_SCREEN:-800x600x24}" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
trap 'kill $(jobs -p) 2>/dev/null || true; rm -f "$number_file"' EXIT
for _ in $(seq 100); do [ -s "$number_file" ] && break; sleep 0.1; done
DISPLAY=:$(head -n 1 "$number_file")
export DISPLAY
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  # A window mapped while the manager starts up is never framed or
  # painted: wait until it has announced itself, and a little longer.
  for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
  sleep 1
fi
# For SCREENSHOT_ACTIONS: a click at client coordinates of the named window.
click_in() {
  local geometry x y
  geometry=$(xwininfo -name "$1")
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
  xdotool mousemove $((x + $2)) $((y + $3)) click "${4:-1}"
}
"$program" "$@" >"${SCREENSHOT_LOG:-/dev/null}" 2>&1 &
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --pid $! 2>/dev/null | tail -n 1) && [ -n "$window" ] && break
  sleep 0.1
done
sleep "$settle"
if [ -n "${SCREENSHOT_ACTIONS:-}" ]; then eval "$SCREENSHOT_ACTIONS" || echo "actions failed: $?"; sleep 1; fi
/usr/bin/import -window "$window" -frame "$output"
echo "saved $output"

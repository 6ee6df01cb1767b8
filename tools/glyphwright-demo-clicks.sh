#!/usr/bin/env bash
# Draws the example glyph in a running Glyphwright and exports it; used by
# tools/screenshot.sh through SCREENSHOT_ACTIONS.
set -euo pipefail
window=$(xdotool search --onlyvisible --name fmGlyphwright | head -1)
drawing=("#...#" "...##" "....#" ".#.##" ".#..#" "...##" "....#" "..###")
for row in "${!drawing[@]}"; do
  line=${drawing[$row]}
  for ((column = 0; column < ${#line}; column++)); do
    [ "${line:$column:1}" = "#" ] || continue
    xdotool mousemove --window "$window" $((16 + 9 * column + 5)) $((42 + 9 * row + 5)) click 1
    sleep 0.05
  done
done
xdotool mousemove --window "$window" 155 59 click 1

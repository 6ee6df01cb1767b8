#!/usr/bin/env bash
# Draws the example glyph in a running Glyphwright and exports it; used by
# tools/screenshot.sh through SCREENSHOT_ACTIONS='source tools/glyphwright-demo-clicks.sh'.
set -euo pipefail
drawing=("#...#" "...##" "....#" ".#.##" ".#..#" "...##" "....#" "..###")
for row in "${!drawing[@]}"; do
  line=${drawing[$row]}
  for ((column = 0; column < ${#line}; column++)); do
    [ "${line:$column:1}" = "#" ] || continue
    click_in fmGlyphwright $((16 + 9 * column + 5)) $((42 + 9 * row + 5))
    sleep 0.05
  done
done
click_in fmGlyphwright 155 59

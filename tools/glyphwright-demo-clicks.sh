#!/usr/bin/env bash
# Draws the example glyph in a running Glyphwright and exports it; used by
# tools/screenshot.sh through SCREENSHOT_ACTIONS='source tools/glyphwright-demo-clicks.sh'.
# Every place comes from the window's own layout table.
set -euo pipefail
layout="$(dirname "${BASH_SOURCE[0]}")/../glyph/window/glyph_layout.h"
number() { sed -n "s/.* $1 = \([0-9]*\);.*/\1/p" "$layout"; }
# left,top,width,height of the control of that object name
place() { grep -o "{\"$1\", *\"[^\"]*\", *{[0-9, ]*}" "$layout" | grep -o '{[0-9, ]*}$' | tr -d '{} '; }
caption=$(sed -n 's/.*StoredWindow window{"[^"]*", "\([^"]*\)".*/\1/p' "$layout")
left=$(number gridLeft)
top=$(number gridTop)
step=$(number cellStep)
size=$(number cellSize)

drawing=("#...#" "...##" "....#" ".#.##" ".#..#" "...##" "....#" "..###")
for row in "${!drawing[@]}"; do
  line=${drawing[$row]}
  for ((column = 0; column < ${#line}; column++)); do
    [ "${line:$column:1}" = "#" ] || continue
    click_in "$caption" $((left + step * column + size / 2)) $((top + step * row + size / 2))
    sleep 0.05
  done
done
IFS=, read -r x y width height <<<"$(place sbToC)"
click_in "$caption" $((x + width / 2)) $((y + height / 2))

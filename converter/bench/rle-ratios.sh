#!/usr/bin/env bash
# Prints a table of what --compress rle makes of the project's pictures:
# the example pictures one by one, the guide's animation frame by frame,
# and the banner cut into tiles, in the default column bytes and in rows.
# Usage: converter/bench/rle-ratios.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$root/build/check}")
cli=$build/converter/strixel-cli
examples=$root/docs/examples
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "542 of 1024 (52.9%)": the coded size of the plain one, from the line
# that strixel-cli shows on standard error.
ratio() {
  "$cli" --compress rle "$@" "$work/out.h" 2>&1 >/dev/null |
    sed -n 's/^rle: \([0-9]*\) bytes coded in \([0-9]*\) (\(.*\))$/\2 of \1 (\3)/p'
}

echo "| picture | options | columns (default) | --layout rows |"
echo "|---|---|---|---|"
row() {
  local picture=$1
  shift
  echo "| $picture | ${*:-none} | $(ratio "$@" "$examples/$picture") | $(ratio --layout rows "$@" "$examples/$picture") |"
}
row strixel-banner.bmp
row note.bmp
row battery.bmp
row bounce.gif --frames all
row bounce.gif --frames 0-0
row strixel-banner.bmp --tiles 16x16
row strixel-banner.bmp --tiles 16x16 --skip-empty
row strixel-banner.bmp --tiles 8x8 --skip-empty

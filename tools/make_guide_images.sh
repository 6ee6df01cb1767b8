#!/usr/bin/env bash
# Writes the guide's pictures of the changes made before the fit: a grey
# sample, then each change beside it, all dithered so that the greys show,
# made into one-bit PNG files by strixel-cli itself.
# Usage: tools/make_guide_images.sh BUILD_DIR [FOLDER] (docs/images by default)
set -euo pipefail
cli=$(realpath "$1")/converter/strixel-cli
folder=${2:-$(dirname "$0")/../docs/images}
mkdir -p "$folder"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 96 x 48 greys: a white border of 8 pixels around a ramp from black at the
# left to white at the right, crossed by a black bar from the top left.
awk 'BEGIN {
  print "P2\n96 48\n255"
  for (y = 0; y < 48; y++) {
    row = ""
    for (x = 0; x < 96; x++) {
      grey = 255
      if (x >= 8 && x < 88 && y >= 8 && y < 40) grey = int((x - 8) * 255 / 79)
      bar = (x - 8) - 2 * (y - 8)
      if (x >= 8 && x < 88 && y >= 8 && y < 40 && bar >= 0 && bar < 6) grey = 0
      row = row (x ? " " : "") grey
    }
    print row
  }
}' >"$work/sample.pgm"

# NAME then the options that make it.
while read -r name options; do
  # shellcheck disable=SC2086 # the options are words
  "$cli" -q --layout rows --sizes --dither atkinson $options "$work/sample.pgm" "$work/$name.h"
  "$cli" -q --decode --layout rows "$work/$name.h" "$folder/$name.png"
done <<'CHANGES'
sample
crop --crop 40x24+8+8
trim --trim
rotate --rotate 90
flip --flip h
levels --levels 64,192
gamma --gamma 2
negate --negate
CHANGES

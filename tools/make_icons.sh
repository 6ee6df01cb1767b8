#!/usr/bin/env bash
# Renders the desktop icons drawn in packaging/icons/*.svg as PNG at every
# size that the hicolor theme has for applications. The PNGs are committed,
# so that a build needs no SVG renderer; run this after changing an SVG.
# Needs rsvg-convert (Debian's librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for svg in *.svg; do
  for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "${size}x${size}"
    rsvg-convert --width "$size" --height "$size" "$svg" --output "${size}x${size}/${svg%.svg}.png"
  done
done

#!/usr/bin/env bash
# Times glyphwright-cli font-export with hyperfine against two other font
# converters, side by side in one hyperfine run for each job: DejaVu Sans
# (fonts-dejavu-core) at 12 and 24 pixels, ASCII 32-126 and every glyph of
# the font. Prints medians, ratios and peak memory as a Markdown table.
#
# Usage: glyph/bench/compare-fonts.sh [BUILD_DIR]
#   FONTCONVERT: the GFX library's fontconvert, built from its source with
#                Debian's libfreetype-dev and its DPI set to 72, so that its
#                size is the em in pixels as --pixel-size is;
#   LV_FONT_CONV: lv_font_conv from the npm registry (npm install lv_font_conv);
#   RUNS (default 10) how often each command runs.
# A peer that is not given is left out. Needs hyperfine and GNU time.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/bench}
runs=${RUNS:-10}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTRIXEL_WINDOWS=OFF -DSTRIXEL_TESTS=OFF >/dev/null
cmake --build "$build" --target glyphwright-cli -j"$(nproc)" >/dev/null
cli=$PWD/$build/glyph/glyphwright-cli
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Median wall time in milliseconds of each command, in order.
medians() {
  local json=$out/timing.json
  hyperfine -N --style none --warmup 2 --runs "$runs" --export-json "$json" "$@" >/dev/null 2>&1
  python3 -c 'import json,sys; print(" ".join("%.1f" % (r["median"] * 1000) for r in json.load(open(sys.argv[1]))["results"]))' "$json"
}

# Peak resident memory of a command in MiB.
peak() {
  /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1 | awk '{printf "%.1f", $1 / 1024}'
}

ratio() { python3 -c "import sys; print('%.2f' % (float(sys.argv[1]) / float(sys.argv[2])))" "$1" "$2"; }

# The codes of the font's glyphs: every one FreeType maps, from 32 on.
last=$("$cli" font-export --format sheet --pixel-size 8 "$font" | grep -E "^0x[0-9A-F]+ advance" | tail -n 1 | cut -d' ' -f1)
glyphs=$("$cli" font-export --format sheet --pixel-size 8 "$font" | grep -cE "^('|0x).* advance")

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), Linux $(uname -r)"
echo "Font: DejaVu Sans, $glyphs glyphs from 0x20 to $last"
echo
echo "| job | glyphwright-cli | fontconvert | lv_font_conv | ours/fontconvert | lv_font_conv/ours | our peak |"
echo "|---|---|---|---|---|---|---|"
for pixels in 12 24; do
  for set in ascii all; do
    if [ "$set" = ascii ]; then
      first=32 final=126 format=adafruit-gfx
    else
      # The GFX form holds 64 KiB of bitmap at most: every glyph goes to BDF.
      first=32 final=$((last)) format=bdf
    fi
    ours="$cli font-export --format $format --pixel-size $pixels --chars $first-$final --missing skip $font"
    commands=("$ours")
    [ -n "${FONTCONVERT:-}" ] && commands+=("$FONTCONVERT $font $pixels $first $final")
    [ -n "${LV_FONT_CONV:-}" ] && commands+=("$LV_FONT_CONV --font $font --size $pixels --bpp 1 --no-compress \
--format lvgl -r $(printf '0x%X-0x%X' "$first" "$final") -o $out/lv.c")
    read -r -a times < <(medians "${commands[@]}")
    mine=${times[0]}
    converter=${FONTCONVERT:+${times[1]}}
    lv=${LV_FONT_CONV:+${times[-1]}}
    # shellcheck disable=SC2086 # the command's words
    echo "| $pixels px, $set ($format) | $mine ms | ${converter:--} ms | ${lv:--} ms | \
$([ -n "$converter" ] && ratio "$mine" "$converter" || echo -) | $([ -n "$lv" ] && ratio "$lv" "$mine" || echo -) | \
$(peak $ours) MiB |"
  done
done

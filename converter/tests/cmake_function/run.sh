#!/usr/bin/env bash
# Installs the built project into a scratch prefix, builds a small project
# that converts a picture with strixel_add_header(), runs it, changes the
# picture and checks that the header follows and that the check of a
# committed header fails. Usage: run.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cli=$work/prefix/bin/strixel-cli
cp -r "$source/converter/tests/cmake_function/project" "$work/project"
cp "$source/docs/examples/strixel-banner.bmp" "$work/project/picture.bmp"
cp "$source/converter/tests/cmake_function/second.bmp" "$work/project/icon.bmp"
# The header that the project committed along with its picture.
"$cli" --quiet --type uint8_t "$work/project/picture.bmp" "$work/project/committed.h"
"$cli" --quiet --profile u8g2-xbm "$work/project/picture.bmp" "$work/project/committed-xbm.h"
"$cli" --quiet --tiles 1x8 --skip-empty "$work/project/picture.bmp" "$work/project/committed-tiles.h"
"$cli" --quiet --type uint8_t --sizes --lf --table icons --output "$work/project/committed-icons.h" \
  "$work/project/picture.bmp" "$work/project/icon.bmp"
cmake -S "$work/project" -B "$work/out" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
build_log=$(cmake --build "$work/out")
if grep -q "Converted" <<<"$build_log"; then echo "the build rule is not quiet"; exit 1; fi
first=$("$work/out/show")
expected="1024 bytes, 8 bands of 128, first 0xFF, last 0xFF; rows 128x64 in 1024 bytes; xbm 128x64 in 1024 bytes of 1, first 0xFF"
[ "$first" = "$expected" ] || { echo "got: $first; expected: $expected"; exit 1; }
icons=$("$work/out/icons")
case "$icons" in
  "2 arrays: 128x64 in 1024, first 0xFF 17x16 in 34, first "*) ;;
  *) echo "the header of two pictures: $icons"; exit 1 ;;
esac
# A corner of 16 x 8 pixels turned on its side: 8 wide, 16 high.
grep -q "^#define picture_turned_WIDTH 8$" "$work/out/turned.h"
grep -q "^#define picture_frames_FRAME_COUNT 1$" "$work/out/frames.h"
grep -q "^static const unsigned long picture_tiles_offsets\[" "$work/out/tiles.h"
grep -q "^static const short picture_tiles_tile_index\[1024\] = { " "$work/out/tiles.h"
(cd "$work/out" && ctest --output-on-failure >/dev/null) || { echo "the check of the committed header failed"; exit 1; }

# A new picture makes the build convert again, and the committed header out of date.
cp "$source/converter/tests/cmake_function/second.bmp" "$work/project/picture.bmp"
touch "$work/project/picture.bmp"
cmake --build "$work/out" >/dev/null
second=$("$work/out/show")
case "$second" in
  "34 bytes, 2 bands of 17, "*"; rows 17x16 in 48 bytes; xbm 17x16 in 48 bytes of 1, first "*) ;;
  *) echo "after the change: $second"; exit 1 ;;
esac
grep -q "static const char picture_bands \[2\]\[17\] = { {" "$work/out/bands.h"
grep -q "^static const uint8_t picture_xbm \[\] U8X8_PROGMEM = { " "$work/out/xbm.h"
if (cd "$work/out" && ctest >/dev/null 2>&1); then echo "the check missed a changed picture"; exit 1; fi
# The header of two pictures follows its second picture too.
[ "$("$work/out/icons")" != "$icons" ] || { echo "the header of two pictures missed its first picture's change"; exit 1; }
cp "$source/docs/examples/strixel-banner.bmp" "$work/project/icon.bmp"
cmake --build "$work/out" >/dev/null
case "$("$work/out/icons")" in
  "2 arrays: 17x16 in 34, first "*" 128x64 in 1024, first 0xFF") ;;
  *) echo "the header of two pictures missed its second picture's change: $("$work/out/icons")"; exit 1 ;;
esac
echo "strixel_add_header: $first; then $second; $icons; strixel_check_header passed, then failed"

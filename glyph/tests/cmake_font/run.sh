#!/usr/bin/env bash
# Installs the built project into a scratch prefix, builds a small project
# that converts a font with glyphwright_add_font(), then changes the
# strings of its source, an option and the font itself, and checks that
# the font follows each change, that nothing is converted when nothing
# changed, and that the check of a committed font passes, then fails.
# Usage: run.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fonts=/usr/share/fonts/truetype/dejavu
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cli=$work/prefix/bin/glyphwright-cli
project=$work/project
sheet=$work/out/fonts/greeting.txt
cp -r "$source/glyph/tests/cmake_font/project" "$project"
cp "$fonts/DejaVuSans.ttf" "$project/font.ttf"
# The font that the project committed along with its source.
"$cli" font-export --format sheet --pixel-size 12 --chars 0x20 --chars-from-sources "$project/main.c" \
  "$project/font.ttf" >"$project/committed.txt"

fail() {
  echo "$1"
  exit 1
}
# Whether a build converts the font: its log names the conversion.
converts() {
  local log
  log=$(cmake --build "$work/out" 2>&1) || fail "the build failed: $log"
  grep -q "Converting font.ttf" <<<"$log"
}
# Whether the sheet holds every one of the glyphs named.
holds() {
  local code
  for code in "$@"; do grep -q "^$code advance" "$sheet" || return 1; done
}

cmake -S "$project" -B "$work/out" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
converts || fail "the first build converts nothing"
holds "'H'" "'i'" "' '" || fail "the sheet lacks a character of the strings"
holds "'W'" && fail "the sheet holds a character no string has"
(cd "$work/out" && ctest >/dev/null) || fail "the check of the committed font failed"
converts && fail "a build with nothing changed converts again"

# New strings: the sheet follows, and the committed font is out of date.
sed -i 's/"Hi"/"Wo"/' "$project/main.c"
converts || fail "a change of the strings converts nothing"
holds "'W'" "'o'" || fail "the sheet lacks the new strings' characters"
holds "'H'" && fail "the sheet keeps a character no string has now"
if (cd "$work/out" && ctest >/dev/null 2>&1); then fail "the check missed changed strings"; fi

# A new option.
cmake -S "$project" -B "$work/out" -DFONT_PIXELS=20 >/dev/null
converts || fail "a change of an option converts nothing"
grep -qx "pixel-size 20" "$sheet" || fail "the sheet is not of the new pixel size"

# A new font.
cp "$fonts/DejaVuSansMono.ttf" "$project/font.ttf"
converts || fail "a change of the font converts nothing"
grep -qx "font DejaVu Sans Mono Book" "$sheet" || fail "the sheet is not of the new font"
echo "glyphwright_add_font: followed the strings, an option and the font; glyphwright_check_font passed, then failed"

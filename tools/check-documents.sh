#!/usr/bin/env bash
# Checks what the packages hold beside the programs: the man pages format
# without a warning and name every option of the program's --help, the
# bash completions parse and complete, the desktop entries and AppStream
# metainfo pass their validators and agree on the IDs and icons; and the
# README and docs/guide.md show what the programs print for their examples.
# Usage: tools/check-documents.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
cd "$(dirname "$0")/../packaging"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "$*"
  status=1
}

declare -A programs=(
  [strixel-cli]=$build/converter/strixel-cli
  [glyphwright-cli]=$build/glyph/glyphwright-cli
  [Strixel]=$build/converter/window/Strixel
  [Glyphwright]=$build/glyph/window/Glyphwright
)
for name in "${!programs[@]}"; do
  page=man/$name.1
  warnings=$( (groff -man -ww -z "$page" && man --warnings -E UTF-8 -l -Tutf8 "$page" >/dev/null) 2>&1)
  [ -z "$warnings" ] || fail "$page: $warnings"
  text=$(groff -man -Tascii -P-cbou -rLL=200n "$page" 2>/dev/null)
  help=$(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY= "${programs[$name]}" --help)
  mapfile -t options < <(grep -o -- '--[a-z0-9][a-z0-9-]*' <<<"$help" | sort -u)
  for option in "${options[@]}"; do
    grep -q -- "$option\b" <<<"$text" || fail "$page does not name $option"
  done
  version=$("${programs[$name]}" --version)
  grep -q "^Strixel ${version##* }" <<<"$(tail -n 1 <<<"$text" | tr -s ' ')" ||
    fail "$page is not for version ${version##* }"
done

for completion in completion/*; do
  bash -n "$completion" || fail "$completion does not parse"
  shellcheck --shell=bash "$completion" || status=1
done
bash tests/completion_test.sh "${programs[strixel-cli]}" "${programs[glyphwright-cli]}" || status=1

desktop-file-validate desktop/*.desktop || status=1
appstreamcli validate --no-net --explain desktop/*.metainfo.xml || status=1
for metainfo in desktop/*.metainfo.xml; do
  id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")
  [ "$metainfo" = "desktop/$id.metainfo.xml" ] || fail "$metainfo holds the ID $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "$metainfo launches no $id.desktop"
  [ -f "desktop/$id.desktop" ] || fail "no desktop entry $id.desktop"
  grep -qx "Icon=$id" "desktop/$id.desktop" || fail "desktop/$id.desktop does not show the icon $id"
  [ -f "icons/$id.svg" ] || fail "no icon icons/$id.svg"
  for size in 16 22 24 32 48 64 128 256; do
    png=icons/${size}x${size}/$id.png
    [ "$(file -b "$png" 2>/dev/null | grep -o '[0-9]* x [0-9]*')" = "$size x $size" ] || fail "$png is not $size x $size"
  done
  mapfile -t screenshots < <(grep -o 'https://[^<]*/docs/screenshots/[^<]*' "$metainfo")
  for screenshot in "${screenshots[@]}"; do
    [ -f "../docs/screenshots/${screenshot##*/}" ] || fail "$metainfo shows $screenshot, which docs/screenshots lacks"
  done
done
# The documents show what the programs print for their examples, less the
# CR of a CR LF and the blanks that end a line, which a document's code
# block does not show. document_shows: every line that the command prints
# is a line of a code block in the document; document_shows_beside: every
# line stands in the document, set beside a picture or among notes.
document_shows() { shown_in "$1" "$2" whole; }
document_shows_beside() { shown_in "$1" "$2" part; }
shown_in() {
  local document=$1 command=$2 how=$3 output line
  if ! output=$(eval "$command" | tr -d '\r' | sed 's/[[:blank:]]*$//') || [ -z "$output" ]; then
    fail "'$command', an example of $document, fails or prints nothing"
    return
  fi
  while IFS= read -r line; do
    if [ "$how" = whole ]; then
      grep -qxF -- "    $line" "../$document" || fail "$document does not show what '$command' prints: $line"
    else
      grep -qF -- "$line" "../$document" || fail "$document does not show what '$command' prints: $line"
    fi
  done <<<"$output"
}
# The first indented block of DOCUMENT after the first line that holds
# MARKER, less its indent, blank lines within it kept: an input that the document
# shows in full.
example_after() {
  awk -v marker="$2" 'found && /^    / { for (; blank > 0; blank--) print ""; shown = 1; print substr($0, 5); next }
    shown && /^$/ { blank++; next }
    shown { exit }
    index($0, marker) { found = 1 }' "../$1"
}
cli=${programs[strixel-cli]}
glyph_cli=${programs[glyphwright-cli]}
examples=../docs/examples

# README: the note beside its bytes, the battery in program memory, a glyph.
document_shows_beside README.md "'$cli' -q $examples/note.bmp -"
document_shows README.md "'$cli' -q --type uint8_t --attribute PROGMEM --sizes $examples/battery.bmp -"
document_shows README.md "printf '#...#\n...##\n....#\n.#.##\n.#..#\n...##\n....#\n..###\n' |
  '$glyph_cli' export --size 8x5"

# The guide: the battery's bytes in each form, the note column by
# column, the note decoded, the vendor's sample and its byte form, a
# character LCD's glyph, and the font of two letters made into a table
# and into an Adafruit GFX font.
for form in "" --invert; do
  document_shows_beside docs/guide.md "'$cli' -q $form $examples/battery.bmp - | sed -n 's/.*{ \(.*\) };/\1/p'"
done
# Of the row forms the guide shows the first four rows.
for form in "--layout rows" "--layout rows --msb-first"; do
  document_shows_beside docs/guide.md \
    "'$cli' -q $form $examples/battery.bmp - | grep -o '0x..,0x..' | head -n 4 | paste -sd' ' | sed 's/ /, /g'"
done
document_shows docs/guide.md "'$cli' -q --column-order $examples/note.bmp - | grep -o '0x..,0x..' | paste -sd' ' | sed 's/ /, /g'"
"$cli" -q "$examples/note.bmp" "$work/note.h"
document_shows docs/guide.md "'$cli' --decode --width 8 '$work/note.h' - 2>/dev/null"
document_shows docs/guide.md "cat $examples/note-vendor.c"
document_shows docs/guide.md "'$cli' --detect $examples/note.bmp $examples/note-vendor.c"
document_shows docs/guide.md "'$cli' -q --type uint8_t --lf --sizes --table icons -o '$work/icons.h' \
  $examples/battery.bmp $examples/note.bmp && cat '$work/icons.h'"
document_shows docs/guide.md "printf '..#..\n.###.\n.###.\n.###.\n#####\n.....\n..#..\n.....\n' |
  '$glyph_cli' export --size 8x5 --layout rows"
example_after docs/guide.md 'A font of two letters' >"$work/tiny.bdf"
document_shows docs/guide.md "'$glyph_cli' bdf --size 8x5 '$work/tiny.bdf' >'$work/letters.txt' &&
  '$glyph_cli' font-export --size 8x5 --type 'unsigned char' --lf '$work/letters.txt'"
# A code block shows a blank line as an empty one, which the check of
# indented lines cannot find: the GFX font's are left out.
document_shows docs/guide.md "'$glyph_cli' font-export --format adafruit-gfx '$work/tiny.bdf' | grep -v '^\$'"

# The worked example of a TrueType font: the sheet of main.c's characters,
# its GFX header, and show.c drawing main.c's words with it.
example_after docs/guide.md "The firmware's words are in" >"$work/main.c"
example_after docs/guide.md 'On a PC, show.c' >"$work/show.c"
example_after docs/guide.md 'structures of its gfxfont.h' >"$work/Adafruit_GFX.h"
document_shows docs/guide.md "'$glyph_cli' font-export --format sheet --pixel-size 12 \
  --chars-from-sources '$work/main.c' /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf >'$work/ui_font.txt' &&
  '$glyph_cli' font-export --format adafruit-gfx --name ui_font '$work/ui_font.txt' >'$work/ui_font.h' &&
  cc -std=c99 -Wall -Wextra -pedantic -Werror -I'$work' -o '$work/show' '$work/main.c' '$work/show.c' &&
  '$work/show'"
document_shows docs/guide.md "sed -n '/^0xB0/,/^\$/p' '$work/ui_font.txt' | grep -v '^\$'"

# The worked example of an animation: the GIF is what its script makes,
# and the guide shows its coded header as the program writes it.
python3 ../tools/make_animation.py "$work/bounce.gif"
cmp -s "$work/bounce.gif" "$examples/bounce.gif" || fail "docs/examples/bounce.gif is not what tools/make_animation.py makes"
document_shows docs/guide.md "'$cli' --frames all --compress rle --sizes --type uint8_t $examples/bounce.gif '$work/bounce.h' 2>&1"
document_shows docs/guide.md "sed -n '1,7p;/_offsets/p;/_delays_ms/p;/size_check/p' '$work/bounce.h'"

# The guide's pictures of the changes before the fit are what the program
# makes of its sample now.
bash ../tools/make_guide_images.sh "$build" "$work/images"
for picture in "$work"/images/*.png; do
  cmp -s "$picture" "../docs/images/${picture##*/}" || fail "docs/images/${picture##*/} is not what tools/make_guide_images.sh makes"
done

[ $status -eq 0 ] && echo "man pages, completions, desktop entries, metainfo and the examples of the README and the guide: all checks passed"
exit $status

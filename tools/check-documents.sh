#!/usr/bin/env bash
# Checks what the packages hold beside the programs: the man pages format
# without a warning and name every option of the program's --help, the
# bash completions parse and complete, the desktop entries and AppStream
# metainfo pass their validators and agree on the IDs and icons; and the
# README shows what the programs print for its examples.
# Usage: tools/check-documents.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
cd "$(dirname "$0")/../packaging"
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
# The README shows what the programs print for its example pictures.
readme_shows() {
  local line
  while IFS= read -r line; do
    grep -qF -- "$line" ../README.md || fail "README.md does not show what '$1' prints: $line"
  done < <(eval "$1" | tr -d '\r')
}
cli=${programs[strixel-cli]}
readme_shows "'$cli' -q ../docs/examples/note.bmp -"
readme_shows "'$cli' -q --type uint8_t --attribute PROGMEM --sizes ../docs/examples/battery.bmp -"
readme_shows "'$cli' --detect ../docs/examples/note.bmp ../docs/examples/note-vendor.c"
readme_shows "printf '#...#\n...##\n....#\n.#.##\n.#..#\n...##\n....#\n..###\n' |
  '${programs[glyphwright-cli]}' export --size 8x5"

[ $status -eq 0 ] && echo "man pages, completions, desktop entries, metainfo and README examples: all checks passed"
exit $status

#!/usr/bin/env bash
# Completes command lines with the bash completions of both command lines,
# as bash-completion loads them, and compares what is offered with what is
# expected; then checks that completing "--" offers every long option that
# each program's --help names. Usage:
#   completion_test.sh STRIXEL_CLI GLYPHWRIGHT_CLI
# Needs bash-completion.
set -uo pipefail
strixel_cli=$(realpath "$1")
glyphwright_cli=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1091
source "$here/../completion/strixel-cli"
# shellcheck disable=SC1091
source "$here/../completion/glyphwright-cli"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch art.bmp photo.PNG anim.gif shot.jpg scan.pgm logo.h logo.c notes.txt font.bdf readme.md
mkdir folder

# What completing LINE (the cursor at its end) offers, sorted, on one line.
# The words are split as readline splits them, "=" a word of its own.
complete_line() {
  local line=$1 function
  COMP_LINE=$line
  COMP_POINT=${#line}
  read -ra COMP_WORDS <<<"${line//=/ = }"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  function=$(complete -p "${COMP_WORDS[0]}" | sed 's/.*-F \([^ ]*\) .*/\1/')
  "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' '
}

passed=0
failed=0
check() {
  local line=$1 expected=$2 got
  got=$(complete_line "$line")
  if [ "$got" = "$expected" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'FAILED: [%s]\n  offered  [%s]\n  expected [%s]\n' "$line" "$got" "$expected"
  fi
}

# Folders are offered beside the files, to go into.
pictures="anim.gif art.bmp folder photo.PNG scan.pgm shot.jpg"
texts="folder logo.c logo.h notes.txt"
# line                                           offered
check "strixel-cli --la"                         "--layout"
check "strixel-cli --layout "                    "columns rows"
check "strixel-cli --layout=r"                   "rows"
check "strixel-cli --dither "                    "atkinson bayer4 bayer8 floyd-steinberg"
check "strixel-cli --threshold "                 "128 auto"
check "strixel-cli --pre"                        "--preview --preview="
check "strixel-cli --preview="                   "ascii blocks"
check "strixel-cli --preview "                   "$pictures"
check "strixel-cli --c"                          "--check --column-order --compress --crop"
check "strixel-cli --compress "                  "rle"
check "strixel-cli --rotate "                    "180 270 90"
check "strixel-cli --flip "                      "h v"
check "strixel-cli --crop "                      ""
check "strixel-cli --crop 8x8+0+0 "              "$pictures"
check "strixel-cli --name "                      ""
check "strixel-cli "                             "$pictures"
check "strixel-cli art.bmp "                     "$texts"
check "strixel-cli --name logo --type uint8_t art.bmp " "$texts"
check "strixel-cli art.bmp logo.h "              ""
check "strixel-cli --check art.bmp "             "$texts"
check "strixel-cli --detect "                    "$pictures"
check "strixel-cli --detect art.bmp "            "$texts"
check "strixel-cli --decode "                    "$texts"
check "strixel-cli --decode logo.h "             "art.bmp folder photo.PNG"
check "strixel-cli -- --x "                      "$texts"
check "strixel-cli --output "                    "folder logo.h"
check "strixel-cli --table "                     ""
check "strixel-cli -o logo.h art.bmp scan.pgm "  "$pictures"
check "strixel-cli --check --output=logo.h art.bmp " "$pictures"
check "glyphwright-cli "                         "bdf export font-export font-import import"
check "glyphwright-cli font-"                    "font-export font-import"
check "glyphwright-cli export --size "           "16x8 8x5"
check "glyphwright-cli --size=1"                 "16x8"
check "glyphwright-cli export --layout "         "columns rows"
check "glyphwright-cli font-export --layout "    "columns pages rows"
check "glyphwright-cli bdf --"                   "--clip --help --range --size --version"
check "glyphwright-cli font-export --"           "--attribute --help --layout --lf --name --size --sparse --type --version"
check "glyphwright-cli import --"                "--grid --help --layout --size --version"
check "glyphwright-cli export "                  "folder notes.txt"
check "glyphwright-cli --size 8x5 export "       "folder notes.txt"
check "glyphwright-cli import --grid "           "folder notes.txt"
check "glyphwright-cli import "                  "$texts"
check "glyphwright-cli font-import --size 16x8 " "$texts"
check "glyphwright-cli bdf "                     "folder font.bdf"
check "glyphwright-cli bdf font.bdf "            ""
check "glyphwright-cli font-export --format "   "adafruit-gfx bdf sheet table u8g2"
check "glyphwright-cli font-export --format adafruit-gfx " "folder font.bdf notes.txt"
check "glyphwright-cli font-import --format adafruit-gfx " "folder logo.c logo.h"
check "glyphwright-cli font-import --format u8g2 --" "--format --help --version"
check "glyphwright-cli font-import --format u8g2 " "folder logo.c logo.h"

# Every long option of the help is offered.
for program in "$strixel_cli" "$glyphwright_cli"; do
  name=$(basename "$program")
  offered=" $(complete_line "$name --") "
  for option in $("$program" --help | grep -o -- '--[a-z0-9][a-z0-9-]*' | sort -u); do
    if [[ $offered == *" $option "* ]]; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
      echo "FAILED: $name --help names $option, which completion does not offer"
    fi
  done
done

echo "completion: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# Installs the built project into a scratch prefix, builds a small project
# that converts a picture with strixel_add_header(), runs it, changes the
# picture and checks that the header follows. Usage: run.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cp -r "$source/converter/tests/cmake_function/project" "$work/project"
cp "$source/samples/strixel-banner.bmp" "$work/project/picture.bmp"
cmake -S "$work/project" -B "$work/out" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/out" >/dev/null
first=$("$work/out/show")
expected="1024 bytes, 8 bands of 128, first 0xFF, last 0xFF"
[ "$first" = "$expected" ] || { echo "got: $first; expected: $expected"; exit 1; }

# A new picture makes the build convert again.
cp "$source/converter/tests/cmake_function/second.bmp" "$work/project/picture.bmp"
touch "$work/project/picture.bmp"
cmake --build "$work/out" >/dev/null
second=$("$work/out/show")
case "$second" in
  "34 bytes, 2 bands of 17, "*) ;;
  *) echo "after the change: $second"; exit 1 ;;
esac
grep -q "static const char picture_bands \[2\]\[17\] = { {" "$work/out/bands.h"
echo "strixel_add_header: $first; then $second"

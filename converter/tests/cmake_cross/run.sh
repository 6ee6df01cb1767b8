#!/usr/bin/env bash
# Installs the built project into a scratch prefix and builds a firmware
# project for a made-up ARM Cortex-M0 board, whose toolchain file looks for
# packages only under the board's root: found outside the root with
# NO_CMAKE_FIND_ROOT_PATH (through CMAKE_PREFIX_PATH, or through PATH as an
# installation in /usr is) or through Strixel_DIR, the host's strixel-cli
# converts the logo at build time into a 32-bit ARM object; without either,
# the package is not found. Usage: run.sh BUILD_DIR SOURCE_DIR
# Exits 77 (skipped) where clang is missing.
set -euo pipefail
build=$1
source=$2
command -v clang >/dev/null || { echo "clang is needed for the made-up board"; exit 77; }
here=$source/converter/tests/cmake_cross
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cp -r "$here/firmware" "$work/firmware"
cp "$source/docs/examples/strixel-banner.bmp" "$work/firmware/logo.bmp"
mkdir "$work/board-root"
board=(-DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" -DBOARD_ROOT="$work/board-root")

# Found outside the board's root through CMAKE_PREFIX_PATH, and built.
cmake -S "$work/firmware" -B "$work/out" "${board[@]}" -DCMAKE_PREFIX_PATH="$work/prefix" >"$work/log" 2>&1 ||
  { cat "$work/log"; exit 1; }
cmake --build "$work/out" >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
# A 32-bit target, where a version file that asked for the host's 64 bits
# would refuse the package.
grep -q 'CMAKE_C_SIZEOF_DATA_PTR "4"' "$work"/out/CMakeFiles/*/CMakeCCompiler.cmake ||
  { echo "the board is not a 32-bit target"; exit 1; }
object=$(find "$work/out" -name 'main.c.o' -o -name 'main.c.obj')
readelf -h "$object" | grep -q "Machine: *ARM" || { echo "the object is not for ARM"; readelf -h "$object"; exit 1; }
readelf -S -W "$object" | grep -q " \.logo .* 000400 " || { echo "no 1024-byte .logo section"; exit 1; }
# The header is what the host's strixel-cli writes with the same options.
"$work/prefix/bin/strixel-cli" --quiet --name logo --type uint8_t --sizes \
  --attribute '__attribute__((section(".logo"), used))' "$work/firmware/logo.bmp" "$work/expected.h"
cmp "$work/out/logo.h" "$work/expected.h"

# Found through PATH alone, as the installed package in /usr is: CMake
# looks in the prefix of each bin folder on PATH.
PATH="$work/prefix/bin:$PATH" cmake -S "$work/firmware" -B "$work/by-path" "${board[@]}" >"$work/log" 2>&1 ||
  { cat "$work/log"; exit 1; }
grep -qx "Strixel_DIR:PATH=$work/prefix/share/cmake/Strixel" "$work/by-path/CMakeCache.txt" ||
  { echo "not found through PATH"; exit 1; }

# Within the board's root alone the package is not found.
if cmake -S "$work/firmware" -B "$work/not-found" "${board[@]}" -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DFIND_STRIXEL_OUTSIDE_ROOT=OFF >"$work/log" 2>&1; then
  echo "the package was found inside the board's root"
  exit 1
fi
grep -q 'Could not find a package configuration file provided by "Strixel"' "$work/log" ||
  { cat "$work/log"; exit 1; }

# Strixel_DIR names the package's place, whatever the root.
cmake -S "$work/firmware" -B "$work/by-dir" "${board[@]}" -DStrixel_DIR="$work/prefix/share/cmake/Strixel" \
  -DFIND_STRIXEL_OUTSIDE_ROOT=OFF >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
echo "cross build: Strixel 1.0 found outside the board's root (CMAKE_PREFIX_PATH, PATH) and through Strixel_DIR," \
  "not inside the root;" \
  "logo.h converted into a 32-bit ARM object"

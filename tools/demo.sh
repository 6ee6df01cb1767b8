#!/usr/bin/env bash
# Builds both command lines, without Qt, in build/demo and converts the
# shipped 128x64 picture.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh demo
cmake -S . -B build/demo -DCMAKE_BUILD_TYPE=Release -DSTRIXEL_WINDOWS=OFF -DSTRIXEL_TESTS=OFF >/dev/null
cmake --build build/demo --target strixel-cli glyphwright-cli -j"$(nproc)" >/dev/null
build/demo/converter/strixel-cli docs/examples/strixel-banner.bmp build/demo/strixel_banner.h
cat build/demo/strixel_banner.h
echo "The programs are build/demo/converter/strixel-cli and build/demo/glyph/glyphwright-cli;" \
  "the header is build/demo/strixel_banner.h." >&2

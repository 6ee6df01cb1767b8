#!/usr/bin/env bash
# Times strixel-cli with hyperfine against the floor (one process that reads
# the picture and writes as many bytes as the text, converter/bench/floor.c) and
# netpbm's bmptopnm | pbmtoxbm, on random square one-bit pictures of 1024,
# 8192 and 16384 pixels, in a memory-backed folder and on disk; the start of
# a small picture against /bin/true; and a 1-megapixel PNG dithered to a
# header against ImageMagick. Prints medians, ratios and peak memory as
# Markdown tables.
#
# Usage: converter/bench/compare.sh [BUILD_DIR]
#   SHM_DIR (default /dev/shm) and DISK_DIR (default BUILD_DIR/bench-disk)
#   say where; RUNS (default 15) how often each command runs.
# Needs hyperfine, netpbm, imagemagick and GNU time.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/bench}
runs=${RUNS:-15}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTRIXEL_WINDOWS=OFF -DSTRIXEL_TESTS=OFF \
  -DSTRIXEL_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target strixel-cli strixel_floor -j"$(nproc)" >/dev/null
cli=$PWD/$build/converter/strixel-cli
floor=$PWD/$build/converter/bench/strixel_floor
shm=$(mktemp -d -p "${SHM_DIR:-/dev/shm}")
mkdir -p "${DISK_DIR:-$build/bench-disk}"
disk=$(mktemp -d -p "${DISK_DIR:-$build/bench-disk}")
trap 'rm -rf "$shm" "$disk"' EXIT

# Median wall time in milliseconds of each command, in order.
medians() {
  local json=$shm/timing.json
  hyperfine -N --style none --warmup 3 --runs "$runs" --export-json "$json" "$@" >/dev/null 2>&1
  python3 -c 'import json,sys; print(" ".join("%.2f" % (r["median"] * 1000) for r in json.load(open(sys.argv[1]))["results"]))' "$json"
}

# Peak resident memory of a command in MiB.
peak() {
  /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1 | awk '{printf "%.1f", $1 / 1024}'
}

ratio() { python3 -c "import sys; print('%.2f' % (float(sys.argv[1]) / float(sys.argv[2])))" "$1" "$2"; }

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), Linux $(uname -r)"
echo
echo "| folder | side | strixel-cli | floor | netpbm | strixel/floor | netpbm/strixel | strixel peak | floor peak |"
echo "|---|---|---|---|---|---|---|---|---|"
for place in shm disk; do
  folder=${!place}
  # Durable writes are part of the job on a disk: there the floor syncs too.
  sync_mode=""
  [ "$place" = disk ] && sync_mode=fsync
  for side in 1024 8192 16384; do
    picture=$folder/p$side.bmp
    python3 converter/bench/make_picture.py "$side" "$side" "$picture"
    "$cli" --quiet "$picture" "$folder/strixel.h"
    bytes=$(stat -c %s "$folder/strixel.h")
    read -r strixel whole pieces netpbm < <(medians \
      "$cli --quiet $picture $folder/strixel.h" \
      "$floor $picture $folder/floor.out $bytes whole $sync_mode" \
      "$floor $picture $folder/floor.out $bytes pieces $sync_mode" \
      "bash -c 'bmptopnm $picture 2>/dev/null | pbmtoxbm > $folder/netpbm.xbm'")
    best_floor=$(python3 -c "print(min($whole, $pieces))")
    mode=whole
    [ "$best_floor" = "$pieces" ] && mode=pieces
    echo "| $place | $side | $strixel ms | $best_floor ms | $netpbm ms | $(ratio "$strixel" "$best_floor") | \
$(ratio "$netpbm" "$strixel") | $(peak "$cli" --quiet "$picture" "$folder/strixel.h") MiB | \
$(peak "$floor" "$picture" "$folder/floor.out" "$bytes" "$mode" $sync_mode) MiB |"
  done
done

echo
echo "| small picture (128x64) | strixel-cli | /bin/true | ratio |"
echo "|---|---|---|---|"
RUNS=$((runs * 10))
read -r small truth < <(runs=$RUNS medians "$cli --quiet docs/examples/strixel-banner.bmp $shm/banner.h" "/bin/true")
echo "| start and convert | $small ms | $truth ms | $(ratio "$small" "$truth") |"

echo
echo "| 1-megapixel PNG, Floyd-Steinberg | strixel-cli | ImageMagick convert | convert/strixel |"
echo "|---|---|---|---|"
python3 converter/bench/make_picture.py --photo 1000 1000 "$shm/photo.png"
read -r dithered magick < <(medians \
  "$cli --quiet --dither floyd-steinberg $shm/photo.png $shm/photo.h" \
  "convert $shm/photo.png -dither FloydSteinberg -monochrome xbm:$shm/photo.xbm")
echo "| to a header | $dithered ms | $magick ms | $(ratio "$magick" "$dithered") |"

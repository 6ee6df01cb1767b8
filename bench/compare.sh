#!/usr/bin/env bash
# Times strixel-cli against netpbm's bmptopnm | pbmtoxbm, xxd -i and the floor
# (reading the picture and writing as many bytes as strixel-cli writes) on
# random 1024, 8192 and 16384 pixel square pictures, best of several runs.
# Usage: bench/compare.sh [BUILD_DIR]   (needs netpbm and xxd)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
if [ ! -x "$build/converter/strixel-cli" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTRIXEL_WINDOWS=OFF -DSTRIXEL_TESTS=OFF >/dev/null
  cmake --build "$build" --target strixel-cli -j"$(nproc)" >/dev/null
fi
cli=$PWD/$build/converter/strixel-cli
# In memory (tmpfs) where there is one, so that the disk does not drown the
# difference between the tools.
work=$(mktemp -d -p "${WORK_DIR:-$( [ -d /dev/shm ] && echo /dev/shm || echo /tmp)}")
trap 'rm -rf "$work"' EXIT
runs=${RUNS:-5}

# Best wall time of $runs runs of a shell command, in seconds.
best() {
  local best_time=999999 start end elapsed
  for _ in $(seq "$runs"); do
    start=$(date +%s.%N)
    bash -c "$1"
    end=$(date +%s.%N)
    elapsed=$(echo "$end - $start" | bc -l)
    if (( $(echo "$elapsed < $best_time" | bc -l) )); then best_time=$elapsed; fi
  done
  echo "$best_time"
}

printf '%-7s %10s %10s %10s %10s %12s %12s %12s\n' side strixel netpbm xxd floor netpbm/strx xxd/strx strx/floor
for side in 1024 8192 16384; do
  picture=$work/p$side.bmp
  python3 bench/make_picture.py "$side" "$side" "$picture"
  "$cli" "$picture" "$work/strixel.h" 2>/dev/null
  size=$(stat -c %s "$work/strixel.h")
  strixel=$(best "'$cli' '$picture' '$work/strixel.h' 2>/dev/null")
  netpbm=$(best "bmptopnm '$picture' 2>/dev/null | pbmtoxbm > '$work/netpbm.xbm'")
  xxd=$(best "xxd -i '$picture' > '$work/xxd.txt'")
  floor=$(best "cat '$picture' > /dev/null && head -c $size /dev/zero > '$work/floor.out'")
  printf '%-7s %10.3f %10.3f %10.3f %10.3f %12.2f %12.2f %12.2f\n' "$side" "$strixel" "$netpbm" "$xxd" "$floor" \
    "$(echo "$netpbm / $strixel" | bc -l)" "$(echo "$xxd / $strixel" | bc -l)" "$(echo "$strixel / $floor" | bc -l)"
done

#!/usr/bin/env bash
# A long local fuzzing campaign for one fuzzer: its corpus is kept between
# runs (in BUILD_DIR/campaign) and minimised afterwards, and every input that
# ever failed is copied into the committed corpus as a regression case.
# Usage: tools/fuzz-campaign.sh FUZZER [SECONDS] [BUILD_DIR]
#   FUZZER is a fuzzer's target name, e.g. strixel_bitmap_fuzzer; SECONDS
#   defaults to an hour, BUILD_DIR to build/fuzz (built here if missing).
set -euo pipefail
cd "$(dirname "$0")/.."
fuzzer=${1:?usage: tools/fuzz-campaign.sh FUZZER [SECONDS] [BUILD_DIR]}
seconds=${2:-3600}
build=${3:-build/fuzz}
# shellcheck source=tools/fuzzers.sh
source tools/fuzzers.sh
read -r binary corpus dictionary < <(fuzzer_files "$build" "$fuzzer")
dictionary_options=()
[ "$dictionary" = none ] || dictionary_options=("-dict=$dictionary")

if [ ! -x "$binary" ]; then
  cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DSTRIXEL_FUZZERS=ON \
    -DSTRIXEL_WINDOWS=OFF -DSTRIXEL_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j"$(nproc)" >/dev/null
fi

kept=$build/campaign/$fuzzer
artifacts=$build/campaign/$fuzzer-artifacts
mkdir -p "$kept" "$artifacts"
cp -n "$corpus"/* "$kept"/ 2>/dev/null || true

status=0
"$binary" -max_total_time="$seconds" "${dictionary_options[@]}" -rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$kept" || status=$?

# The kept corpus, minimised to the inputs that still add coverage.
minimised=$(mktemp -d)
"$binary" -merge=1 "$minimised" "$kept" >/dev/null 2>&1
rm -rf "$kept"
mv "$minimised" "$kept"
echo "$fuzzer: $(find "$kept" -type f | wc -l) inputs kept in $kept"

for failure in "$artifacts"/*; do
  [ -f "$failure" ] || continue
  cp "$failure" "$corpus/regression-$(basename "$failure")"
  echo "failure kept as a regression case: $corpus/regression-$(basename "$failure")"
done
exit "$status"

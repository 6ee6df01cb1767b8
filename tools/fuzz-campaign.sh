#!/usr/bin/env bash
# A long local fuzzing campaign with random seeds, for one fuzzer or for
# every one in turn: each fuzzer's corpus is kept between runs (in
# BUILD_DIR/campaign) and minimised afterwards, and every input that ever
# failed is copied into the committed corpus as a regression case, which the
# test command then replays every time. Run before work is handed in; the
# test command itself only runs fixed seeds (tools/run-fuzzers.sh).
# Usage: tools/fuzz-campaign.sh FUZZER|all [SECONDS] [BUILD_DIR]
#   FUZZER is a fuzzer's target name, e.g. strixel_bitmap_fuzzer, and "all"
#   runs every fuzzer of tools/fuzzers.sh one after another; SECONDS, for
#   each fuzzer, defaults to an hour, BUILD_DIR to build/fuzz (built here if
#   missing).
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: tools/fuzz-campaign.sh FUZZER|all [SECONDS] [BUILD_DIR]"
chosen=${1:?$usage}
seconds=${2:-3600}
build=${3:-build/fuzz}
# shellcheck source=tools/fuzzers.sh
source tools/fuzzers.sh

if [ "$chosen" = all ]; then
  mapfile -t fuzzers < <(fuzzer_names)
else
  fuzzer_files "$build" "$chosen" >/dev/null
  fuzzers=("$chosen")
fi

if [ ! -d "$build" ]; then
  cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DSTRIXEL_FUZZERS=ON \
    -DSTRIXEL_WINDOWS=OFF -DSTRIXEL_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j"$(nproc)" >/dev/null
check_fuzzer_rows "$build"

# campaign FUZZER: fuzzes it for the seconds from a random seed, then
# minimises its kept corpus and copies what failed into the committed one.
campaign() {
  local fuzzer=$1 binary corpus dictionary max_len runs options status=0
  read -r binary corpus dictionary max_len runs < <(fuzzer_files "$build" "$fuzzer")
  mapfile -t options < <(fuzzer_options "$max_len" "$dictionary")
  local kept=$build/campaign/$fuzzer artifacts=$build/campaign/$fuzzer-artifacts
  local log=$build/campaign/$fuzzer.log
  mkdir -p "$kept" "$artifacts"
  cp -n "$corpus"/* "$kept"/ 2>/dev/null || true

  # Without -seed libFuzzer takes a random one, and prints it.
  "$binary" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$kept" >"$log" 2>&1 || status=$?
  echo "$fuzzer: $(grep -m 1 -o 'Seed: [0-9]*' "$log"), $(awk '/stat::number_of_executed_units/ {print $2}' "$log")" \
    "inputs in $seconds s, exit status $status; its log is $log"

  # The kept corpus, minimised to the inputs that still add coverage.
  local minimised
  minimised=$(mktemp -d)
  "$binary" "${options[@]}" -merge=1 "$minimised" "$kept" >/dev/null 2>&1
  rm -rf "$kept"
  mv "$minimised" "$kept"
  echo "$fuzzer: $(find "$kept" -type f | wc -l) inputs kept in $kept"

  local failure
  for failure in "$artifacts"/*; do
    [ -f "$failure" ] || continue
    cp "$failure" "$corpus/regression-$(basename "$failure")"
    echo "$fuzzer: failure kept as a regression case: $corpus/regression-$(basename "$failure")"
  done
  return $status
}

status=0
for fuzzer in "${fuzzers[@]}"; do
  campaign "$fuzzer" || status=1
done
exit $status

#!/usr/bin/env bash
# Runs the fuzzers for a bounded time, starting from copies of their
# committed corpora, in two lanes side by side: the bitmap reader, the
# fastest and the one every conversion goes through, has a lane of its own;
# the others share the second one. Usage: tools/run-fuzzers.sh BUILD_DIR SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=$2
# shellcheck source=tools/fuzzers.sh
source tools/fuzzers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run FUZZER SECONDS
run() {
  local fuzzer=$1 time=$2 binary corpus dictionary
  read -r binary corpus dictionary < <(fuzzer_files "$build" "$fuzzer")
  local dictionary_options=()
  [ "$dictionary" = none ] || dictionary_options=("-dict=$dictionary")
  # The readers of C text take texts of any length, and a fault of nesting
  # or of size shows only in a long one, longer than the 4 KB or the largest
  # seed that libFuzzer keeps to unless told. The readers are linear, so a
  # long input costs no more than its length.
  local length_options=()
  case "$fuzzer" in
    strixel_text_fuzzer | strixel_rle_fuzzer | glyphwright_font_fuzzer | glyphwright_import_fuzzer | glyphwright_gfx_font_fuzzer)
      length_options=(-max_len=1048576) ;;
  esac
  mkdir -p "$work/$fuzzer"
  cp "$corpus"/* "$work/$fuzzer/"
  "$binary" -max_total_time="$time" "${dictionary_options[@]}" "${length_options[@]}" -rss_limit_mb=2048 \
    -malloc_limit_mb=1024 -timeout=10 -print_final_stats=1 -artifact_prefix="$work/$fuzzer-" "$work/$fuzzer" >"$work/$fuzzer.log" 2>&1 || {
    tail -n 60 "$work/$fuzzer.log"
    echo "FAILED: $fuzzer"
    return 1
  }
  echo "$fuzzer: $(awk '/stat::number_of_executed_units/ {print $2}' "$work/$fuzzer.log") inputs in ${time} s," \
    "$(awk '/stat::average_exec_per_sec/ {print $2}' "$work/$fuzzer.log") a second, no failure"
}

# share PERCENT: that part of the seconds, at least one.
share() { echo $(((seconds * $1 + 99) / 100)); }

run strixel_bitmap_fuzzer "$seconds" &
first=$!
{
  run strixel_intake_fuzzer "$(share 25)" && run strixel_text_fuzzer "$(share 15)" &&
    run strixel_rle_fuzzer "$(share 5)" &&
    run glyphwright_import_fuzzer "$(share 10)" && run glyphwright_font_fuzzer "$(share 15)" &&
    run glyphwright_ink_font_fuzzer "$(share 15)" && run glyphwright_u8g2_font_fuzzer "$(share 10)" &&
    run glyphwright_gfx_font_fuzzer "$(share 5)"
} &
second=$!
status=0
wait $first || status=1
wait $second || status=1
exit $status

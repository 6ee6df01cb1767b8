#!/usr/bin/env bash
# Runs the converter's fuzzer beside the glyph fuzzers for a bounded time,
# starting from copies of their committed corpora; the glyph fuzzers run one
# after the other, each for a share of the time. Usage:
# tools/run-fuzzers.sh BUILD_DIR SECONDS
set -euo pipefail
build=$1
seconds=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {
  local fuzzer=$1 corpus=$2 time=$3 name
  shift 3
  name=$(basename "$fuzzer")
  mkdir -p "$work/$name"
  cp "$corpus"/* "$work/$name/"
  "$fuzzer" -max_total_time="$time" -rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=10 "$@" \
    -print_final_stats=1 -artifact_prefix="$work/$name-" "$work/$name" >"$work/$name.log" 2>&1 || {
    tail -n 60 "$work/$name.log"
    echo "FAILED: $name"
    return 1
  }
  echo "$name: $(grep -E 'stat::number_of_executed_units' "$work/$name.log" | awk '{print $2}') inputs run, no failure"
}
run "$build/converter/fuzz/strixel_load_fuzzer" converter/fuzz/corpus "$seconds" &
first=$!
# A time of 0 would let a fuzzer run without end: each gets a second at least.
importShare=$((seconds / 2 > 0 ? seconds / 2 : 1))
fontShare=$((seconds - importShare > 0 ? seconds - importShare : 1))
(run "$build/glyph/fuzz/glyphwright_import_fuzzer" glyph/fuzz/corpus "$importShare" &&
  run "$build/glyph/fuzz/glyphwright_font_fuzzer" glyph/fuzz/font_corpus "$fontShare" -dict=glyph/fuzz/font.dict) &
second=$!
status=0
wait $first || status=1
wait $second || status=1
exit $status

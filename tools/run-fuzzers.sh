#!/usr/bin/env bash
# Runs both fuzzers side by side for a bounded time, starting from copies of
# their committed corpora. Usage: tools/run-fuzzers.sh BUILD_DIR SECONDS
set -euo pipefail
build=$1
seconds=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {
  local fuzzer=$1 corpus=$2 name
  name=$(basename "$fuzzer")
  mkdir -p "$work/$name"
  cp "$corpus"/* "$work/$name/"
  "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$work/$name-" "$work/$name" >"$work/$name.log" 2>&1 || {
    tail -n 60 "$work/$name.log"
    echo "FAILED: $name"
    return 1
  }
  echo "$name: $(grep -E 'stat::number_of_executed_units' "$work/$name.log" | awk '{print $2}') inputs run, no failure"
}
run "$build/converter/fuzz/strixel_bitmap_fuzzer" converter/fuzz/bitmap_corpus &
first=$!
run "$build/glyph/fuzz/glyphwright_import_fuzzer" glyph/fuzz/corpus &
second=$!
status=0
wait $first || status=1
wait $second || status=1
exit $status

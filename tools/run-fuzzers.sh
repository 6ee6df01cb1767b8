#!/usr/bin/env bash
# Runs every fuzzer the same way each time, so that the test command gives
# the same result twice: each replays its committed corpus, every file on
# its own, then mutates from a copy of it with a fixed seed for the fixed
# number of inputs that tools/fuzzers.sh gives it. No time limit cuts a run
# short, each runs in one thread and never rereads its corpus folder, and
# the addresses are the same every time, so a run is the same inputs every
# time. A fault that only a random run finds is the campaign's to find
# (tools/fuzz-campaign.sh), and its input joins the corpus.
#
# Two lanes side by side: the bitmap reader, the fastest and the one every
# conversion goes through, has a lane of its own; the others share the
# second one, one after another.
#
# Usage: tools/run-fuzzers.sh BUILD_DIR [PERCENT]
#   PERCENT scales every fuzzer's number of inputs (100 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: tools/run-fuzzers.sh BUILD_DIR [PERCENT]}
percent=${2:-100}
# The seed of every mutating run; any fixed number would do.
seed=1
# shellcheck source=tools/fuzzers.sh
source tools/fuzzers.sh
check_fuzzer_rows "$build"

# libFuzzer takes the values of the program's comparisons as words to try,
# and some of those are addresses: with the addresses random, two runs from
# one seed part at the first such word. Where address randomisation cannot
# be turned off, the fuzzers leave comparisons alone instead, and are the
# same every time still, though they find less.
same_addresses=(setarch "$(uname -m)" --addr-no-randomize)
comparisons=()
if ! "${same_addresses[@]}" true 2>/dev/null; then
  echo "Address randomisation cannot be turned off here: fuzzing without the words of comparisons."
  same_addresses=()
  comparisons=(-use_cmp=0)
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# failed FUZZER LOG WHAT: shows the end of the log and names what failed.
failed() {
  tail -n 60 "$2"
  echo "FAILED: $1 $3"
  return 1
}

# final_stat LOG NAME: the value of libFuzzer's final statistic NAME.
final_stat() { awk -v name="stat::$2:" '$1 == name {print $2}' "$1"; }

# run FUZZER
run() {
  local fuzzer=$1 binary corpus dictionary max_len runs options
  read -r binary corpus dictionary max_len runs < <(fuzzer_files "$build" "$fuzzer")
  mapfile -t options < <(fuzzer_options "$max_len" "$dictionary")
  runs=$(((runs * percent + 99) / 100))
  local log=$work/$fuzzer.log started=$SECONDS
  # Files named one by one are each run once, and alone.
  "$binary" "${options[@]}" -artifact_prefix="$work/$fuzzer-" "$corpus"/* >"$log" 2>&1 ||
    failed "$fuzzer" "$log" "on its corpus" || return
  mkdir "$work/$fuzzer"
  cp "$corpus"/* "$work/$fuzzer/"
  "${same_addresses[@]}" "$binary" "${options[@]}" "${comparisons[@]}" -seed=$seed -runs="$runs" -reload=0 \
    -print_final_stats=1 -artifact_prefix="$work/$fuzzer-" "$work/$fuzzer" >"$log" 2>&1 || failed "$fuzzer" "$log" "mutating with -seed=$seed -runs=$runs" || return
  # The last line of coverage, the same every run: how far the run got.
  local coverage
  coverage=$(grep -E '^#[0-9]+' "$log" | tail -n 1 | grep -oE '(cov|ft|corp): [^ ]+' | paste -sd ' ')
  echo "$fuzzer: $(find "$corpus" -type f | wc -l) corpus inputs, then $(final_stat "$log" number_of_executed_units)" \
    "inputs from seed $seed ($coverage), no failure, $((SECONDS - started)) s"
}

# lane FUZZER...: runs the fuzzers one after another, every one of them
# whatever the others do, and fails when one did.
lane() {
  local fuzzer status=0
  for fuzzer; do
    run "$fuzzer" || status=1
  done
  return $status
}

mapfile -t others < <(fuzzer_names | grep -vx strixel_bitmap_fuzzer)
lane strixel_bitmap_fuzzer &
first=$!
lane "${others[@]}" &
second=$!
status=0
wait $first || status=1
wait $second || status=1
exit $status

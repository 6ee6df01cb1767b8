# shellcheck shell=bash
# The fuzzers, their committed corpora and dictionaries, for the scripts that
# run them. Sourced, not run.

# One row a fuzzer: its target name; the folder of its program, the same in
# the source tree and in the build; its corpus and its dictionary ("none" for
# a fuzzer without one), both in that folder; the longest input it is given
# ("default" for libFuzzer's own, 4 KB or the largest seed); and how many
# inputs the test command runs through it after its corpus.
#
# The readers of C text take texts of any length, and a fault of nesting or
# of size shows only in a long one, longer than the 4 KB or the largest seed
# that libFuzzer keeps to unless told. The readers are linear, so a long
# input costs no more than its length.
#
# The runs are chosen so that each of the two lanes of tools/run-fuzzers.sh
# takes about three minutes on a 2-core machine busy with other work: the
# bitmap reader's own, and the others' one after another. The font fuzzer
# is the slow one, its inputs long texts.
fuzzer_rows=(
  # fuzzer                     folder         corpus         dictionary  max_len  runs
  "strixel_bitmap_fuzzer       converter/fuzz bitmap_corpus  bitmap.dict default  5000000"
  "strixel_intake_fuzzer       converter/fuzz intake_corpus  intake.dict default  120000"
  "strixel_text_fuzzer         converter/fuzz text_corpus    text.dict   1048576  150000"
  "strixel_rle_fuzzer          converter/fuzz rle_corpus     text.dict   1048576  40000"
  "glyphwright_import_fuzzer   glyph/fuzz     corpus         none        1048576  800000"
  "glyphwright_font_fuzzer     glyph/fuzz     font_corpus    font.dict   1048576  40000"
  "glyphwright_ink_font_fuzzer glyph/fuzz     ink_corpus     font.dict   default  200000"
  "glyphwright_u8g2_font_fuzzer glyph/fuzz    u8g2_corpus    none        default  100000"
  "glyphwright_gfx_font_fuzzer glyph/fuzz     gfx_corpus     gfx.dict    1048576  60000"
)

# fuzzer_names: every fuzzer of the table, one a line, in its order.
fuzzer_names() {
  local row
  for row in "${fuzzer_rows[@]}"; do
    echo "${row%% *}"
  done
}

# fuzzer_files BUILD_DIR FUZZER: prints "BINARY CORPUS DICTIONARY MAX_LEN
# RUNS", the dictionary "none" for a fuzzer without one and the length
# "default" for libFuzzer's own.
fuzzer_files() {
  local build=$1 fuzzer=$2 row name folder corpus dictionary max_len runs
  for row in "${fuzzer_rows[@]}"; do
    read -r name folder corpus dictionary max_len runs <<<"$row"
    [ "$name" = "$fuzzer" ] || continue
    [ "$dictionary" = none ] || dictionary=$folder/$dictionary
    echo "$build/$folder/$name $folder/$corpus $dictionary $max_len $runs"
    return 0
  done
  echo "unknown fuzzer $fuzzer" >&2
  return 1
}

# fuzzer_options MAX_LEN DICTIONARY: prints the libFuzzer options, one a
# line, that every run of a fuzzer takes, whatever it is run for.
fuzzer_options() {
  local max_len=$1 dictionary=$2
  [ "$max_len" = default ] || echo "-max_len=$max_len"
  [ "$dictionary" = none ] || echo "-dict=$dictionary"
  printf '%s\n' -rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=10
}

# check_fuzzer_rows BUILD_DIR: fails, naming it, when a fuzzer program built
# in BUILD_DIR has no row in the table, so that a new fuzzer cannot be left
# out of the runs.
check_fuzzer_rows() {
  local build=$1 binary status=0
  while IFS= read -r binary; do
    if ! fuzzer_names | grep -qx "$(basename "$binary")"; then
      echo "$binary is built but has no row in tools/fuzzers.sh" >&2
      status=1
    fi
  done < <(find "$build" -path "$build/*/fuzz/*_fuzzer" -type f -perm -u+x)
  return $status
}

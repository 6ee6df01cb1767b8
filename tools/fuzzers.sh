# shellcheck shell=bash
# The fuzzers, their committed corpora and dictionaries, for the scripts that
# run them. Sourced, not run.

# fuzzer_files BUILD_DIR FUZZER: prints "BINARY CORPUS DICTIONARY", the last
# "none" for a fuzzer without one.
fuzzer_files() {
  local build=$1 fuzzer=$2
  case "$fuzzer" in
    strixel_bitmap_fuzzer) echo "$build/converter/fuzz/$fuzzer converter/fuzz/bitmap_corpus converter/fuzz/bitmap.dict" ;;
    strixel_intake_fuzzer) echo "$build/converter/fuzz/$fuzzer converter/fuzz/intake_corpus converter/fuzz/intake.dict" ;;
    strixel_rle_fuzzer) echo "$build/converter/fuzz/$fuzzer converter/fuzz/rle_corpus converter/fuzz/text.dict" ;;
    strixel_text_fuzzer) echo "$build/converter/fuzz/$fuzzer converter/fuzz/text_corpus converter/fuzz/text.dict" ;;
    glyphwright_font_fuzzer) echo "$build/glyph/fuzz/$fuzzer glyph/fuzz/font_corpus glyph/fuzz/font.dict" ;;
    glyphwright_gfx_font_fuzzer) echo "$build/glyph/fuzz/$fuzzer glyph/fuzz/gfx_corpus glyph/fuzz/gfx.dict" ;;
    glyphwright_import_fuzzer) echo "$build/glyph/fuzz/$fuzzer glyph/fuzz/corpus none" ;;
    glyphwright_ink_font_fuzzer) echo "$build/glyph/fuzz/$fuzzer glyph/fuzz/ink_corpus glyph/fuzz/font.dict" ;;
    glyphwright_u8g2_font_fuzzer) echo "$build/glyph/fuzz/$fuzzer glyph/fuzz/u8g2_corpus none" ;;
    *) echo "unknown fuzzer $fuzzer" >&2; return 1 ;;
  esac
}


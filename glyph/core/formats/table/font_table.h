#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cell_bytes.h"
#include "glyph_font.h"

namespace glyphwright {

// A table indexed by code - FIRST; 65536 glyphs of 16 bytes are a megabyte,
// more than any small display's program memory spends on one font.
inline constexpr std::uint32_t kMostTableGlyphs = 65536;

inline constexpr std::string_view kCrLf = "\r\n";
inline constexpr std::string_view kLf = "\n";

// How the table is declared: `static const TYPE NAME [COUNT][BYTES]
// ATTRIBUTE = {`, ATTRIBUTE left out when empty.
struct TableForm {
  std::string name = "font";
  std::string type = "char";
  std::string attribute;
  CellLayout layout = CellLayout::ColumnOrder;
  std::string_view lineEnd = kCrLf;
  // Only the font's glyphs, in code order, and a table of the ranges of
  // codes they cover, in place of a blank glyph for every code the font
  // lacks between its first and last.
  bool sparse = false;
};

// NAME_FIRST and NAME_COUNT defines, then the table: one glyph a line,
// written as its glyph text, followed by a comma where another glyph follows
// and a comment that names its code. Codes the font lacks between its first
// and last get blank glyphs, so that a glyph's index stays code - FIRST.
//
// The sparse form: NAME_COUNT and NAME_RANGE_COUNT defines, the glyphs, and
// NAME_ranges, rows of { first code, count, index of the first }, rising and
// apart, with the function NAME_index(code) that finds a code's glyph.
FontText BuildFontTable(const GlyphFont& font, const TableForm& form);

// What a dense table would spend on the codes the font lacks.
struct TableBlanks {
  std::uint64_t tableBytes = 0;
  std::uint64_t blankBytes = 0;
  std::uint64_t sparseBytes = 0;  // the glyphs and ranges of the sparse form
};
TableBlanks BlanksOf(const GlyphFont& font, CellLayout layout);

// The runs of consecutive codes of the glyphs, in order.
struct CodeRun {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  std::uint32_t firstIndex = 0;
  bool operator==(const CodeRun&) const = default;
};
std::vector<CodeRun> CodeRunsOf(const GlyphFont& font);

}  // namespace glyphwright

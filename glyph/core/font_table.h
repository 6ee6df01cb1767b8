#pragma once

#include <optional>
#include <string>
#include <string_view>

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
  ByteLayout layout = ByteLayout::Columns;
  std::string_view lineEnd = kCrLf;
};

struct TableText {
  std::optional<std::string> text;
  FontFailure failure = FontFailure::None;
  std::string message;  // what is wrong, when there is no text
};

// NAME_FIRST and NAME_COUNT defines, then the table: one glyph a line,
// written as its glyph text, followed by a comma where another glyph follows
// and a comment that names its code. Codes the font lacks between its first
// and last get blank glyphs, so that a glyph's index stays code - FIRST.
TableText BuildFontTable(const GlyphFont& font, const TableForm& form);

}  // namespace glyphwright

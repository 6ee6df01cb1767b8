#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "character_code.h"
#include "glyph_font.h"

namespace glyphwright {

struct BdfOptions {
  CodeRange range;    // the codes to take; other glyphs are checked, not kept
  bool clip = false;  // cut what lies outside the cell, instead of refusing
};

struct BdfReading {
  std::optional<GlyphFont> font;
  FontFailure failure = FontFailure::None;
  std::string message;  // what is wrong, when there is no font
  // The glyphs with black cells outside the cell: cut with clip, else the
  // reason there is no font.
  std::vector<std::uint32_t> outsideCodes;
};

// Reads a font in the bitmap distribution format (BDF 2.1) into glyphs of
// the cell size. A glyph stands in the cell as the font places it: its
// bounding box offset from the origin, which lies on the left edge of the
// cell, on the baseline FONT_ASCENT rows below the top (the font's bounding
// box gives the ascent when that property is missing). Only black cells
// count: a glyph fits when all of them fall inside the cell. Glyphs with
// ENCODING -1 have no code and are left out.
BdfReading ReadBdfFont(std::string_view text, GlyphSize size, const BdfOptions& options);

}  // namespace glyphwright

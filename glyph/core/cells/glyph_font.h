#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "glyph_codec.h"

namespace glyphwright {

// One glyph of a font, small enough that a font of all of Unicode fits in a
// few tens of megabytes: per column, bit r is set where row r is black. The
// columns are there as far as the last one with a black pixel, so that a
// glyph does not carry its size; the font does.
struct FontGlyph {
  std::uint32_t code = 0;
  std::vector<std::uint64_t> columnBits;

  void SetBlack(int column, int row) {
    const auto index = static_cast<std::size_t>(column);
    if (columnBits.size() <= index) columnBits.resize(index + 1, 0);
    columnBits[index] |= std::uint64_t{1} << row;
  }
  bool IsBlack(int column, int row) const {
    const auto index = static_cast<std::size_t>(column);
    return index < columnBits.size() && (columnBits[index] >> row & 1) != 0;
  }
  bool operator==(const FontGlyph&) const = default;
};

// The glyphs of one size, in ascending order of their codes, each code once.
struct GlyphFont {
  GlyphSize size = GlyphSize::Size8x5;
  std::vector<FontGlyph> glyphs;

  bool operator==(const GlyphFont&) const = default;
};

CellGrid GridOfGlyph(const FontGlyph& glyph, GlyphSize size);
FontGlyph GlyphOfGrid(std::uint32_t code, const CellGrid& grid);

// Why a font could not be read or written. Malformed: the input breaks its
// format, at a place the message names. Unsuitable: the input is well formed
// but cannot give what was asked (glyphs too big for the cell, no glyph, more
// glyphs than a table may hold).
enum class FontFailure { None, Malformed, Unsuitable };

struct FontResult {
  std::optional<GlyphFont> font;
  FontFailure failure = FontFailure::None;
  std::string message;  // what is wrong, when there is no font
};

inline FontResult FontFailed(FontFailure failure, std::string message) {
  return {std::nullopt, failure, std::move(message)};
}

// A font written as the text of a format: a C table or a library's C font.
struct FontText {
  std::optional<std::string> text;
  FontFailure failure = FontFailure::None;
  std::string message;  // what is wrong, when there is no text
};

}  // namespace glyphwright

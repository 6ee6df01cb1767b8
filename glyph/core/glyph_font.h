#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "glyph_codec.h"

namespace glyphwright {

inline constexpr int kMostGlyphColumns = 8;

// One glyph of a font, small enough that a font of all of Unicode fits in a
// few tens of megabytes: per column, bit r is set where row r is black.
struct FontGlyph {
  std::uint32_t code = 0;
  std::array<std::uint16_t, kMostGlyphColumns> columnBits{};

  void SetBlack(int column, int row) {
    columnBits[static_cast<std::size_t>(column)] |= static_cast<std::uint16_t>(1u << row);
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

}  // namespace glyphwright

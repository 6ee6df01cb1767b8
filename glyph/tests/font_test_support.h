#pragma once

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "glyph_font.h"
#include "glyph_test_support.h"
#include "ink_font.h"

namespace glyphwright::testing {

// The font of the tests that need a real one, from fonts-dejavu-core.
inline constexpr char kDejaVuSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A file's bytes; empty where it cannot be read.
inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline FontGlyph GlyphOf(std::uint32_t code, const Drawing& drawing) { return GlyphOfGrid(code, GridOf(drawing)); }

inline Drawing DrawingOfGlyph(const FontGlyph& glyph, GlyphSize size) { return DrawingOf(GridOfGlyph(glyph, size)); }

// Lines joined by LF, each ended by one.
inline std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// A glyph of its own width: its code, its place against the pen and its
// rows, '#' black.
inline InkGlyph InkGlyphOf(std::uint32_t code, int advance, int xOffset, int yOffset,
                           const std::vector<std::string>& rows) {
  InkGlyph glyph;
  glyph.code = code;
  glyph.advance = advance;
  glyph.xOffset = xOffset;
  glyph.yOffset = yOffset;
  glyph.height = static_cast<int>(rows.size());
  glyph.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  for (const auto& row : rows) {
    for (const char cell : row) glyph.pixels.push_back(cell == '#' ? 1 : 0);
  }
  return glyph;
}

inline const Drawing kBlank8x5(8, ".....");
inline const Drawing kFull8x5(8, "#####");

// A bell, as character LCD examples draw it, and its rows text: one byte a
// row, the left cell in bit 4.
inline const Drawing kBell = {"..#..", ".###.", ".###.", ".###.", "#####", ".....", "..#..", "....."};
inline const std::string kBellRowsText = "{ 0x04, 0x0E, 0x0E, 0x0E, 0x1F, 0x00, 0x04, 0x00 } ";

// `count` glyphs of random cells from code `first` on, each code 1 to
// `largestStep` above the one before.
inline GlyphFont RandomFont(GlyphSize size, std::uint32_t first, int count, unsigned largestStep,
                            std::mt19937& random) {
  GlyphFont font{size, {}};
  const GlyphLayout layout = LayoutOf(size);
  for (std::uint32_t code = first; font.glyphs.size() < static_cast<std::size_t>(count);
       code += static_cast<std::uint32_t>(1 + random() % largestStep)) {
    FontGlyph glyph{code, {}};
    for (int column = 0; column < layout.columns; ++column) {
      for (int row = 0; row < layout.rows; ++row) {
        if (random() & 1) glyph.SetBlack(column, row);
      }
    }
    font.glyphs.push_back(glyph);
  }
  return font;
}

}  // namespace glyphwright::testing

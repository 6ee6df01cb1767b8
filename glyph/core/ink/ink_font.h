#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "glyph_font.h"

namespace glyphwright {

// The limits of a font with glyphs of their own widths. A pixel size of 256
// is far above any text a small display shows; a glyph may reach four em
// (wide ligatures, tall accents stacked); 65536 glyphs hold the whole basic
// plane, and the pixels of all the glyphs together stay within 16 Mi, 16 MiB
// as the model keeps them.
inline constexpr int kMostPixelSize = 256;
inline constexpr std::int64_t kMostInkSide = 4 * kMostPixelSize;
inline constexpr std::size_t kMostInkGlyphs = 65536;
inline constexpr std::uint64_t kMostInkPixels = std::uint64_t{16} << 20;

// One glyph as the font draws it: its ink, placed against the pen. The pen
// stands on the baseline; x grows to the right and y upwards, as in the
// font formats, so that the offsets read as BDF's BBX does:
//   xOffset: columns from the pen to the ink's left edge,
//   yOffset: rows from the baseline up to the ink's bottom edge (negative
//            where the ink reaches below the baseline, as in 'g'),
//   advance: columns the pen moves on after the glyph.
// A glyph without ink (a space) has no rows, width 0 and offsets 0.
struct InkGlyph {
  std::uint32_t code = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row by row from the top, 1 black, 0 white
  int xOffset = 0;
  int yOffset = 0;
  int advance = 0;

  bool IsBlack(int column, int row) const {
    return pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)] !=
           0;
  }
  // The row, counted from the top, whose bottom edge lies on the baseline;
  // nothing where the ink lies wholly above or below it.
  std::optional<int> BaselineRow() const {
    const int row = height - 1 + yOffset;
    return row >= 0 && row < height ? std::optional(row) : std::nullopt;
  }
  bool operator==(const InkGlyph&) const = default;
};

// A font of glyphs of their own widths, in ascending order of their codes,
// each code once. The fixed cells of GlyphFont are the case where every
// glyph is a cell wide and tall, advance the width, ink from the cell's top.
struct InkFont {
  std::string name;
  int pixelSize = 0;  // the em in pixels
  int ascent = 0;     // rows above the baseline
  int descent = 0;    // rows below it
  int lineHeight = 0;
  std::string source;  // where it was read from, as the sheet records it
  std::vector<InkGlyph> glyphs;

  bool operator==(const InkFont&) const = default;
};

// The line height of a font that names none: its ascent and descent, but
// never below 0, which no format holds, where the ink stands wholly above
// or below the baseline (a negative ascent or descent).
inline int LineHeightOf(int ascent, int descent) { return std::max(0, ascent + descent); }

struct InkFontResult {
  std::optional<InkFont> font;
  FontFailure failure = FontFailure::None;
  std::string message;                 // what is wrong, when there is no font
  std::vector<std::uint32_t> missing;  // codes asked for that the font lacks
};

inline InkFontResult InkFontFailed(FontFailure failure, std::string message) {
  return {std::nullopt, failure, std::move(message), {}};
}

// Keeps the font's glyphs of the codes (ascending, each once); the codes it
// lacks go to the result's `missing`.
void KeepGlyphsOf(const std::vector<std::uint32_t>& codes, InkFontResult& result);

// The fixed cells as glyphs of their own widths: each glyph the whole cell,
// its advance the cell's width, the baseline under the cell's last row (a
// cell says nothing of where its letters stand), so the ascent is the
// cell's height, the descent 0 and the pixel size the cell's height.
InkFont InkFontOfCells(const GlyphFont& cells);

// A box against the pen: its width and height, and the offsets of its lower
// left corner, as BDF's BBX gives them.
struct InkBox {
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
};

// The box around every glyph's ink, as BDF's FONTBOUNDINGBOX gives it; all
// 0 where no glyph has a row.
InkBox InkBoxOf(const std::vector<InkGlyph>& glyphs);

// The glyph cut to its ink: no blank row or column at its edges, its
// offsets moved with them; a glyph without ink becomes one of no rows, width
// 0 and offsets 0. It draws the same black pixels at the same places.
InkGlyph InkOnly(const InkGlyph& glyph);

// The pixels a glyph of this size adds to the font, checked in 64 bits
// before anything is allocated: nothing where a side is negative or beyond
// kMostInkSide.
std::optional<std::uint64_t> InkPixelsOf(std::int64_t width, std::int64_t height);

}  // namespace glyphwright

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "ink_font.h"

namespace glyphwright {

// The largest display a line of text is drawn on: far beyond the small
// displays the fonts are made for, and 16 Mi pixels at most.
inline constexpr int kMostCanvasSide = 4096;

// A character the font has no glyph for, where the line would show it.
struct MissingPlace {
  std::uint32_t code = 0;
  int x = 0;      // the pen's column when the character came
  int width = 0;  // the columns it was given
  bool operator==(const MissingPlace&) const = default;
};

// One line of text as a one-bit display shows it: the pen starts at the
// left edge on the baseline, `ascent` rows below the top, and moves on by
// each glyph's advance; ink outside the canvas is cut off.
struct TextCanvas {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row by row from the top, 1 black, 0 white
  int baselineRow = 0;               // the first row below the baseline
  int penEnd = 0;                    // where the pen stands after the text
  bool overflows = false;            // ink or pen went past the right edge
  std::vector<MissingPlace> missing;

  bool IsBlack(int column, int row) const {
    return pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)] !=
           0;
  }
};

// The UTF-8 text drawn with the font on a canvas of the size given.
// Bytes that are no UTF-8 count as U+FFFD. A character the font lacks takes
// half the pixel size (at least one column) and is listed in `missing`.
// Nothing where a side is below 1 or above kMostCanvasSide.
std::optional<TextCanvas> RenderText(std::string_view text, const InkFont& font, int width, int height);

// The font's glyph of the code, if it has one (the glyphs are ascending).
const InkGlyph* FindInkGlyph(const InkFont& font, std::uint32_t code);

}  // namespace glyphwright

/*
 * Lays a line of UTF-8 text out on a one-bit canvas. RenderText decodes each character and looks
 * its glyph up with FindInkGlyph, a binary search over the font's ascending codes. DrawGlyph then
 * sets the glyph's black pixels at the pen, and the pen moves on by the glyph's advance. A
 * character without a glyph is listed in `missing` and moves the pen by a fixed width instead.
 */
#include "text_render.h"

#include <algorithm>

#include "character_set.h"

namespace glyphwright {
namespace {

constexpr std::uint32_t kReplacementCharacter = 0xFFFD;

// The glyph's ink on the canvas with the pen at `pen`; what falls outside
// is cut off. Whether any ink went past the right edge.
bool DrawGlyph(const InkGlyph& glyph, int pen, TextCanvas& canvas) {
  const std::int64_t left = std::int64_t{pen} + glyph.xOffset;
  // The glyph's top row on the canvas: with baselineRow 10, yOffset 0 and height 7, the glyph
  // fills rows 3 to 9, ending just above the baseline row.
  const std::int64_t top = std::int64_t{canvas.baselineRow} - glyph.yOffset - glyph.height;
  bool pastRight = false;
  for (int row = 0; row < glyph.height; ++row) {
    const std::int64_t y = top + row;
    if (y < 0 || y >= canvas.height) continue;
    for (int column = 0; column < glyph.width; ++column) {
      if (!glyph.IsBlack(column, row)) continue;
      const std::int64_t x = left + column;
      // Columns only rise within a row, so the rest of this row lies past the edge too.
      if (x >= canvas.width) {
        pastRight = true;
        break;
      }
      if (x >= 0) {
        canvas.pixels[static_cast<std::size_t>(y * canvas.width + x)] = 1;
      }
    }
  }
  return pastRight;
}

}  // namespace

const InkGlyph* FindInkGlyph(const InkFont& font, std::uint32_t code) {
  const auto glyph = std::lower_bound(font.glyphs.begin(), font.glyphs.end(), code,
                                      [](const InkGlyph& g, std::uint32_t c) { return g.code < c; });
  return glyph != font.glyphs.end() && glyph->code == code ? &*glyph : nullptr;
}

std::optional<TextCanvas> RenderText(std::string_view text, const InkFont& font, int width, int height) {
  if (width < 1 || height < 1 || width > kMostCanvasSide || height > kMostCanvasSide) return std::nullopt;
  TextCanvas canvas;
  canvas.width = width;
  canvas.height = height;
  canvas.pixels.assign(static_cast<std::size_t>(std::int64_t{width} * height), 0);
  canvas.baselineRow = font.ascent;
  const int missingWidth = std::max(1, font.pixelSize / 2);
  // The pen is kept in 64 bits: a long text of wide glyphs must not wrap.
  std::int64_t pen = 0;
  while (!text.empty()) {
    const Utf8Character character = DecodeUtf8(text);
    const std::uint32_t code = character.length == 0 ? kReplacementCharacter : character.code;
    // Input that decodes to nothing still moves on by at least one byte, so the loop always ends.
    text.remove_prefix(std::max<std::size_t>(character.length, 1));
    // Clamped so the pen fits an int; nothing is drawn once the pen has reached the width.
    const int x = static_cast<int>(std::min<std::int64_t>(pen, kMostCanvasSide));
    if (const InkGlyph* glyph = FindInkGlyph(font, code)) {
      if (pen < width && DrawGlyph(*glyph, x, canvas)) canvas.overflows = true;
      pen += glyph->advance;
    } else {
      canvas.missing.push_back({code, x, missingWidth});
      pen += missingWidth;
    }
  }
  // Counts as overflow even where no ink went past the edge.
  if (pen > width) canvas.overflows = true;
  canvas.penEnd = static_cast<int>(std::min<std::int64_t>(pen, kMostCanvasSide + std::int64_t{1}));
  return canvas;
}

}  // namespace glyphwright

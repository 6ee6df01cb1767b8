/*
 * Turns fixed-cell fonts into glyphs with boxes of their own, measures the ink of glyphs, checks
 * glyph sizes against the limits, and cuts a loaded font down to a list of codes. Pixels are
 * stored row by row from the top, while offsets count upward from the baseline, so row indices and
 * y run in opposite directions.
 */
#include "ink_font.h"

#include <algorithm>

namespace glyphwright {

InkFont InkFontOfCells(const GlyphFont& cells) {
  const GlyphLayout cell = LayoutOf(cells.size);
  InkFont font;
  font.pixelSize = cell.rows;
  font.ascent = cell.rows;
  font.lineHeight = cell.rows;
  for (const FontGlyph& glyph : cells.glyphs) {
    const CellGrid grid = GridOfGlyph(glyph, cells.size);
    // Each glyph gets the box of the whole cell, offsets 0 and the cell's width as advance; its
    // pixels follow row by row from the top.
    InkGlyph ink{glyph.code, cell.columns, cell.rows, {}, 0, 0, cell.columns};
    for (int row = 0; row < cell.rows; ++row) {
      for (int column = 0; column < cell.columns; ++column) ink.pixels.push_back(grid.IsBlack(column, row) ? 1 : 0);
    }
    font.glyphs.push_back(std::move(ink));
  }
  return font;
}

InkBox InkBoxOf(const std::vector<InkGlyph>& glyphs) {
  bool any = false;
  int left = 0, bottom = 0, right = 0, top = 0;
  for (const InkGlyph& glyph : glyphs) {
    // Glyphs with no rows, such as a space, take no part in the box.
    if (glyph.height == 0) continue;
    // The first glyph with rows seeds all four edges. For example, boxes (xOffset 0, width 5,
    // yOffset -2, height 9) and (1, 3, 0, 5) give width 5 and height 9 at x 0, y -2.
    left = any ? std::min(left, glyph.xOffset) : glyph.xOffset;
    bottom = any ? std::min(bottom, glyph.yOffset) : glyph.yOffset;
    right = any ? std::max(right, glyph.xOffset + glyph.width) : glyph.xOffset + glyph.width;
    top = any ? std::max(top, glyph.yOffset + glyph.height) : glyph.yOffset + glyph.height;
    any = true;
  }
  return {right - left, top - bottom, left, bottom};
}

InkGlyph InkOnly(const InkGlyph& glyph) {
  // The edges start beyond the box so that the first black pixel sets all four; right stays -1
  // only when there is no black pixel.
  int left = glyph.width, right = -1, top = glyph.height, bottom = -1;
  for (int row = 0; row < glyph.height; ++row) {
    for (int column = 0; column < glyph.width; ++column) {
      if (!glyph.IsBlack(column, row)) continue;
      left = std::min(left, column);
      right = std::max(right, column);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
    }
  }
  InkGlyph ink{glyph.code, 0, 0, {}, 0, 0, glyph.advance};
  if (right < 0) return ink;
  ink.width = right - left + 1;
  ink.height = bottom - top + 1;
  ink.xOffset = glyph.xOffset + left;
  // bottom counts rows from the top, so height - 1 - bottom blank rows lie under the ink. For
  // example, height 8, yOffset -2 and lowest black row 5 give 2 blank rows and a new yOffset of 0.
  ink.yOffset = glyph.yOffset + (glyph.height - 1 - bottom);
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) ink.pixels.push_back(glyph.IsBlack(column, row) ? 1 : 0);
  }
  return ink;
}

std::optional<std::uint64_t> InkPixelsOf(std::int64_t width, std::int64_t height) {
  // With both sides at most kMostInkSide the product stays within 2^20, so it cannot overflow;
  // this function does not compare it with kMostInkPixels.
  if (width < 0 || height < 0 || width > kMostInkSide || height > kMostInkSide) return std::nullopt;
  return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
}

// Needs result.font to be set. Since codes ascend, each search starts where the last one stopped,
// and the font keeps only the found glyphs, moved out of the old list.
void KeepGlyphsOf(const std::vector<std::uint32_t>& codes, InkFontResult& result) {
  std::vector<InkGlyph> kept;
  auto glyph = result.font->glyphs.begin();
  const auto end = result.font->glyphs.end();
  for (const std::uint32_t code : codes) {
    glyph = std::lower_bound(glyph, end, code, [](const InkGlyph& g, std::uint32_t c) { return g.code < c; });
    if (glyph != end && glyph->code == code) {
      kept.push_back(std::move(*glyph));
    } else {
      result.missing.push_back(code);
    }
  }
  result.font->glyphs = std::move(kept);
}

}  // namespace glyphwright

/*
 * Edits one glyph's ink in pen coordinates (x to the right, y up from the baseline). Each point is
 * turned into a row and column of the stored box, and the box grows when black is drawn outside
 * it, within kMostInkSide. Shift, flip and clear change pixels but never the box. The rest handles
 * fonts of fixed cells: it tells whether a font is one, makes blank glyphs, and resizes cells.
 * CutByResize records the pixels a resize drops, and UndoResize merges them back in the same
 * order.
 */
#include "ink_glyph_edit.h"

#include <algorithm>

#include "glyph_codec.h"

namespace glyphwright {
namespace {

// The row from the top and the column from the left of the place, which
// may lie outside the ink.
struct BoxPlace {
  std::int64_t column;
  std::int64_t row;
};

// Uses 64 bits so that large x or y cannot overflow against the offsets. For example, with yOffset
// -2 and height 9, y -2 maps to row 8 (the bottom) and y 6 to row 0.
BoxPlace BoxPlaceOf(const InkGlyph& glyph, int x, int y) {
  return {std::int64_t{x} - glyph.xOffset, std::int64_t{glyph.yOffset} + glyph.height - 1 - y};
}

bool InBox(const InkGlyph& glyph, BoxPlace place) {
  return place.column >= 0 && place.row >= 0 && place.column < glyph.width && place.row < glyph.height;
}

std::size_t IndexOf(const InkGlyph& glyph, std::int64_t column, std::int64_t row) {
  return static_cast<std::size_t>(row * glyph.width + column);
}

// The glyph's box grown to hold the place, its pixels where they were.
void GrowTo(InkGlyph& glyph, int x, int y) {
  // An empty box grows to the single pixel at the place; otherwise it becomes the union of box and
  // place. For example, a 2x2 box at offsets 0,0 grown to (3,-1) becomes 4 wide and 3 tall at x 0,
  // y -1, with its old pixels in the top two rows.
  const bool empty = glyph.width == 0 || glyph.height == 0;
  const int left = empty ? x : std::min(glyph.xOffset, x);
  const int right = empty ? x + 1 : std::max(glyph.xOffset + glyph.width, x + 1);
  const int bottom = empty ? y : std::min(glyph.yOffset, y);
  const int top = empty ? y + 1 : std::max(glyph.yOffset + glyph.height, y + 1);
  InkGlyph grown = glyph;
  grown.xOffset = left;
  grown.yOffset = bottom;
  grown.width = right - left;
  grown.height = top - bottom;
  grown.pixels.assign(static_cast<std::size_t>(grown.width) * static_cast<std::size_t>(grown.height), 0);
  for (int row = 0; row < glyph.height; ++row) {
    for (int column = 0; column < glyph.width; ++column) {
      // Each old pixel is placed again by its pen coordinates, because a moved left or top edge
      // changes its indices.
      const BoxPlace to = BoxPlaceOf(grown, glyph.xOffset + column, glyph.yOffset + glyph.height - 1 - row);
      grown.pixels[IndexOf(grown, to.column, to.row)] = glyph.pixels[IndexOf(glyph, column, row)];
    }
  }
  glyph = std::move(grown);
}

bool FitsInkSide(std::int64_t low, std::int64_t high, std::int64_t place) {
  return std::max(high, place + 1) - std::min(low, place) <= kMostInkSide;
}

}  // namespace

bool InkAt(const InkGlyph& glyph, int x, int y) {
  const BoxPlace place = BoxPlaceOf(glyph, x, y);
  return InBox(glyph, place) && glyph.pixels[IndexOf(glyph, place.column, place.row)] != 0;
}

bool SetInk(InkGlyph& glyph, int x, int y, bool black) {
  BoxPlace place = BoxPlaceOf(glyph, x, y);
  // Outside the box every place already reads as white, so drawing white changes nothing.
  if (!InBox(glyph, place)) {
    if (!black) return true;
    const bool empty = glyph.width == 0 || glyph.height == 0;
    // An empty glyph grows to a single pixel and needs no check. Otherwise, growth past
    // kMostInkSide in either direction returns false and leaves the glyph unchanged.
    if (!empty && (!FitsInkSide(glyph.xOffset, std::int64_t{glyph.xOffset} + glyph.width, x) ||
                   !FitsInkSide(glyph.yOffset, std::int64_t{glyph.yOffset} + glyph.height, y))) {
      return false;
    }
    GrowTo(glyph, x, y);
    // The offsets changed in the growth, so the place is worked out again.
    place = BoxPlaceOf(glyph, x, y);
  }
  glyph.pixels[IndexOf(glyph, place.column, place.row)] = black ? 1 : 0;
  return true;
}

// Positive columns move ink right and positive rows move it up. Pixels moved out of the box are
// lost, vacated places turn white, and the box stays as it was.
void ShiftInk(InkGlyph& glyph, int columns, int rows) {
  std::vector<std::uint8_t> shifted(glyph.pixels.size(), 0);
  for (int row = 0; row < glyph.height; ++row) {
    for (int column = 0; column < glyph.width; ++column) {
      const std::int64_t toColumn = std::int64_t{column} + columns;
      const std::int64_t toRow = std::int64_t{row} - rows;
      if (toColumn < 0 || toRow < 0 || toColumn >= glyph.width || toRow >= glyph.height) continue;
      shifted[IndexOf(glyph, toColumn, toRow)] = glyph.pixels[IndexOf(glyph, column, row)];
    }
  }
  glyph.pixels = std::move(shifted);
}

void FlipInkLeftRight(InkGlyph& glyph) {
  for (int row = 0; row < glyph.height; ++row) {
    const auto start = glyph.pixels.begin() + static_cast<std::ptrdiff_t>(IndexOf(glyph, 0, row));
    std::reverse(start, start + glyph.width);
  }
}

void FlipInkUpDown(InkGlyph& glyph) {
  // Swaps row pairs from the outside in; the middle row of an odd height stays in place.
  for (int row = 0; row < glyph.height / 2; ++row) {
    const auto upper = glyph.pixels.begin() + static_cast<std::ptrdiff_t>(IndexOf(glyph, 0, row));
    const auto lower = glyph.pixels.begin() + static_cast<std::ptrdiff_t>(IndexOf(glyph, 0, glyph.height - 1 - row));
    std::swap_ranges(upper, upper + glyph.width, lower);
  }
}

void ClearInk(InkGlyph& glyph) { std::fill(glyph.pixels.begin(), glyph.pixels.end(), 0); }

bool IsCellSize(GlyphSize cell) {
  return cell.rows >= 1 && cell.columns >= 1 && cell.rows <= kMostCellSide && cell.columns <= kMostCellSide;
}

// A font counts as cells only when every glyph has the first glyph's box, zero offsets and its
// width as advance, the ascent equals that height and the descent is 0; an empty font gives none.
std::optional<GlyphSize> CellSizeOf(const InkFont& font) {
  if (font.glyphs.empty()) return std::nullopt;
  const GlyphSize cell{font.glyphs.front().height, font.glyphs.front().width};
  if (cell.rows < 1 || cell.columns < 1 || font.ascent != cell.rows || font.descent != 0) return std::nullopt;
  for (const InkGlyph& glyph : font.glyphs) {
    if (glyph.width != cell.columns || glyph.height != cell.rows || glyph.xOffset != 0 || glyph.yOffset != 0 ||
        glyph.advance != cell.columns) {
      return std::nullopt;
    }
  }
  return cell;
}

InkFont EmptyCellFont(GlyphSize cell) {
  InkFont font;
  font.pixelSize = cell.rows;
  font.ascent = cell.rows;
  font.lineHeight = cell.rows;
  return font;
}

// Without a cell the glyph has no ink and advances half the pixel size, at least 1: pixel size 16
// gives 8, and pixel size 1 gives 1.
InkGlyph BlankGlyph(std::uint32_t code, const InkFont& font, std::optional<GlyphSize> cell) {
  InkGlyph glyph;
  glyph.code = code;
  if (cell) {
    glyph.width = cell->columns;
    glyph.height = cell->rows;
    glyph.advance = cell->columns;
    glyph.pixels.assign(static_cast<std::size_t>(cell->columns) * static_cast<std::size_t>(cell->rows), 0);
  } else {
    glyph.advance = std::max(1, font.pixelSize / 2);
  }
  return glyph;
}

std::optional<InkFont> ResizeCells(const InkFont& font, GlyphSize cell) {
  if (!IsCellSize(cell)) return std::nullopt;
  const std::uint64_t cellPixels = static_cast<std::uint64_t>(cell.rows) * static_cast<std::uint64_t>(cell.columns);
  // Checked before any copy is made: cell pixels times glyph count must stay within
  // kMostInkPixels.
  if (cellPixels * font.glyphs.size() > kMostInkPixels) return std::nullopt;
  InkFont resized = font;
  resized.pixelSize = resized.ascent = resized.lineHeight = cell.rows;
  resized.descent = 0;
  for (InkGlyph& glyph : resized.glyphs) {
    InkGlyph blank = BlankGlyph(glyph.code, resized, cell);
    // Keeps the overlap at the top left of the old and new cells; new places beyond the old box
    // stay white, and old pixels beyond the new cell are dropped.
    for (int row = 0; row < std::min(glyph.height, cell.rows); ++row) {
      for (int column = 0; column < std::min(glyph.width, cell.columns); ++column) {
        blank.pixels[IndexOf(blank, column, row)] = glyph.pixels[IndexOf(glyph, column, row)];
      }
    }
    glyph = std::move(blank);
  }
  return resized;
}

namespace {

// A place that the new cell no longer covers.
bool IsCut(const CellsCut& cut, int column, int row) { return row >= cut.to.rows || column >= cut.to.columns; }

}  // namespace

CellsCut CutByResize(const InkFont& font, GlyphSize from, GlyphSize to) {
  // The metrics without a copy of the glyphs, which the step that keeps
  // this would hold (their capacity) for as long as it lives.
  CellsCut cut{{font.name, font.pixelSize, font.ascent, font.descent, font.lineHeight, font.source, {}}, from, to, {}};
  // Records each pixel the resize drops, glyph by glyph and row by row from the top; a resize that
  // shrinks neither side records none.
  for (const InkGlyph& glyph : font.glyphs) {
    for (int row = 0; row < std::min(glyph.height, from.rows); ++row) {
      for (int column = 0; column < std::min(glyph.width, from.columns); ++column) {
        if (IsCut(cut, column, row)) cut.pixels.push_back(glyph.pixels[IndexOf(glyph, column, row)] != 0);
      }
    }
  }
  cut.pixels.shrink_to_fit();
  return cut;
}

InkFont UndoResize(const InkFont& resized, const CellsCut& cut) {
  // The metrics come back from the cut, as they were before the resize.
  InkFont font = cut.metrics;
  font.glyphs.reserve(resized.glyphs.size());
  std::size_t next = 0;
  for (const InkGlyph& glyph : resized.glyphs) {
    InkGlyph restored = BlankGlyph(glyph.code, font, cut.from);
    for (int row = 0; row < cut.from.rows; ++row) {
      for (int column = 0; column < cut.from.columns; ++column) {
        // Cut places take the recorded pixels in the order CutByResize pushed them, and turn white
        // once those run out. All other places come from the resized glyph, which covers them
        // because they lie inside the new cell.
        const bool black = IsCut(cut, column, row) ? next < cut.pixels.size() && cut.pixels[next++]
                                                   : glyph.pixels[IndexOf(glyph, column, row)] != 0;
        restored.pixels[IndexOf(restored, column, row)] = black ? 1 : 0;
      }
    }
    font.glyphs.push_back(std::move(restored));
  }
  return font;
}

}  // namespace glyphwright

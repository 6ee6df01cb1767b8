#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "glyph_codec.h"
#include "ink_font.h"

namespace glyphwright {

// The edits a font editor makes to a glyph of its own width. Places are
// counted as the font does: x in columns from the pen, y in rows up from
// the baseline, (0, 0) the pixel just right of the pen and above the
// baseline.

// Whether the pixel at the place is black; outside the ink it is white.
bool InkAt(const InkGlyph& glyph, int x, int y);

// Makes the pixel black or white. A black pixel outside the ink grows the
// ink to hold it; false, with the glyph unchanged, where the ink would grow
// beyond kMostInkSide.
bool SetInk(InkGlyph& glyph, int x, int y, bool black);

// Moves the pixels a column or a row within the ink's box, right and up
// for positive steps; what leaves the box is lost, what comes in is white.
void ShiftInk(InkGlyph& glyph, int columns, int rows);

void FlipInkLeftRight(InkGlyph& glyph);
void FlipInkUpDown(InkGlyph& glyph);
void ClearInk(InkGlyph& glyph);

// Whether each side is 1 to kMostCellSide.
bool IsCellSize(GlyphSize cell);

// The cells of a font whose every glyph is a whole cell (InkFontOfCells):
// a box of the same size at the pen, standing on the baseline, its advance
// the width, and the font's ascent the cell's height. Nothing for any other
// font, and for a font without glyphs.
std::optional<GlyphSize> CellSizeOf(const InkFont& font);

// An empty font of fixed cells, as InkFontOfCells makes them.
InkFont EmptyCellFont(GlyphSize cell);

// A glyph without ink for a new character: a white cell in a fixed-cell
// font, else nothing drawn, advancing half the pixel size.
InkGlyph BlankGlyph(std::uint32_t code, const InkFont& font, std::optional<GlyphSize> cell);

// Every glyph of a fixed-cell font in cells of the new size, its pixels
// kept from the top left; the font's metrics follow the cell. Nothing where
// a side is below 1 or above kMostCellSide, or the pixels would exceed
// kMostInkPixels.
std::optional<InkFont> ResizeCells(const InkFont& font, GlyphSize cell);

// What resizing a fixed-cell font's cells takes away, kept to undo it: the
// font's metrics and, glyph after glyph, the pixels of the old cell outside
// the new one, a bit each. A larger cell takes no pixels away.
struct CellsCut {
  InkFont metrics;  // every field but the glyphs
  GlyphSize from;
  GlyphSize to;
  std::vector<bool> pixels;
};
CellsCut CutByResize(const InkFont& font, GlyphSize from, GlyphSize to);

// The font of `from` cells again, from the resized one and what was cut.
InkFont UndoResize(const InkFont& resized, const CellsCut& cut);

}  // namespace glyphwright

/*
 * Copies black cells between a cell grid and a font glyph's column bits. Both start all white, so
 * only black cells are set.
 */
#include "glyph_font.h"

namespace glyphwright {

CellGrid GridOfGlyph(const FontGlyph& glyph, GlyphSize size) {
  CellGrid grid(size);
  for (int column = 0; column < grid.Columns(); ++column) {
    for (int row = 0; row < grid.Rows(); ++row) {
      // Columns beyond the glyph's stored ones read as white.
      if (glyph.IsBlack(column, row)) grid.SetBlack(column, row, true);
    }
  }
  return grid;
}

FontGlyph GlyphOfGrid(std::uint32_t code, const CellGrid& grid) {
  FontGlyph glyph{code, {}};
  for (int column = 0; column < grid.Columns(); ++column) {
    for (int row = 0; row < grid.Rows(); ++row) {
      if (grid.IsBlack(column, row)) glyph.SetBlack(column, row);
    }
  }
  return glyph;
}

}  // namespace glyphwright

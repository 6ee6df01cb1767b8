#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "glyph_codec.h"

namespace glyphwright {

// How a font table keeps a cell's pixels as bytes, in the words of the
// picture converter. A band is 8 rows of column bytes, the top row in bit 0
// (what a display's data sheet calls a page).
//   ColumnOrder: all bands of one column together, column after column,
//                each column's bands from the top; a cell taller than a
//                band groups each column's bytes in braces (the command
//                line's `--layout columns`).
//   Columns:     band after band from the top, each band's columns from
//                the left, as a page-addressed display takes them and as
//                the picture converter writes them (`--layout pages`).
//   Rows:        one byte a row, the left cell in the highest bit the
//                width uses (bit 4 of 5 cells), as character LCDs take
//                custom characters; cells at most 8 wide.
enum class CellLayout { ColumnOrder, Columns, Rows };

inline constexpr int kMostRowCells = 8;

// The glyph text groups a cell's bytes into pieces: one byte, or a column's
// bytes in braces.
struct CellShape {
  int pieces;
  int bytesPerPiece;
};

// The 8-row bands of a cell: 1 for 8 rows, 2 for 16, 3 for 17.
int BandsOf(GlyphSize size);
CellShape ShapeOf(GlyphSize size, CellLayout layout);
std::size_t CellByteCount(GlyphSize size, CellLayout layout);

std::vector<std::uint8_t> CellBytes(const CellGrid& grid, CellLayout layout);

// The grid of a cell's bytes, CellByteCount of them; a row byte's bits
// above the width are not read.
CellGrid GridOfCellBytes(std::span<const std::uint8_t> bytes, GlyphSize size, CellLayout layout);

// The bytes as text: "{ 0x7E, 0x11, 0x11, 0x11, 0x7E } ", a piece of more
// than one byte as "{0x00, 0x00}".
std::string CellText(const CellGrid& grid, CellLayout layout);

// The largest row byte of a cell's width: 0x1F for 5 cells.
std::uint8_t MostRowByte(GlyphSize size);

inline CellLayout CellLayoutOf(ByteLayout layout) {
  return layout == ByteLayout::Rows ? CellLayout::Rows : CellLayout::ColumnOrder;
}

}  // namespace glyphwright

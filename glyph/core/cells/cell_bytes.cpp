/*
 * Turns a cell grid into the bytes of a font table in one of three layouts, turns such bytes back
 * into a grid, and writes the bytes as hex text in braces. ForEachCellBit is the one map from a
 * pixel to its byte index and bit; CellBytes and GridOfCellBytes both go through it, so the two
 * directions agree. ShapeOf gives the pieces and bytes per piece, which CellByteCount multiplies
 * and CellText groups by.
 */
#include "cell_bytes.h"

namespace glyphwright {
namespace {

constexpr int kBitsPerByte = 8;
constexpr std::string_view kTextStart = "{ ";
constexpr std::string_view kInnerSeparator = ",";
constexpr std::string_view kLastSeparator = " }";

GlyphSize SizeOf(const CellGrid& grid) { return {grid.Rows(), grid.Columns()}; }

// Calls visit(byteIndex, column, row, bit) for every pixel of the cell,
// with the index of the byte that holds it and the bit it is in.
template <typename Visit>
void ForEachCellBit(GlyphSize size, CellLayout layout, Visit visit) {
  const int bands = BandsOf(size);
  for (int column = 0; column < size.columns; ++column) {
    for (int row = 0; row < size.rows; ++row) {
      const int band = row / kBitsPerByte;
      switch (layout) {
        // Each column's bands sit together: in a 16-row cell (2 bands), column 3 row 10 lands in
        // byte 3*2+1 = 7, bit 2.
        case CellLayout::ColumnOrder: visit(column * bands + band, column, row, row % kBitsPerByte); break;
        // Whole bands come one after another: in a 16x8 cell, column 3 row 10 is in band 1, byte
        // 1*8+3 = 11, bit 2.
        case CellLayout::Columns: visit(band * size.columns + column, column, row, row % kBitsPerByte); break;
        // One byte per row, the left column in the highest used bit: with 5 columns, column 0 is
        // bit 4 and column 4 is bit 0.
        case CellLayout::Rows: visit(row, column, row, size.columns - 1 - column); break;
      }
    }
  }
}

}  // namespace

// Rounds up, so a partly filled band still counts: 17 rows give (17+7)/8 = 3.
int BandsOf(GlyphSize size) { return (size.rows + kBitsPerByte - 1) / kBitsPerByte; }

CellShape ShapeOf(GlyphSize size, CellLayout layout) {
  switch (layout) {
    case CellLayout::ColumnOrder: return {size.columns, BandsOf(size)};
    // Every byte is its own piece: a 16x8 cell gives 2*8 = 16 one-byte pieces.
    case CellLayout::Columns: return {BandsOf(size) * size.columns, 1};
    case CellLayout::Rows: break;
  }
  // Rows layout: one one-byte piece per row.
  return {size.rows, 1};
}

std::size_t CellByteCount(GlyphSize size, CellLayout layout) {
  const CellShape shape = ShapeOf(size, layout);
  return static_cast<std::size_t>(shape.pieces) * static_cast<std::size_t>(shape.bytesPerPiece);
}

std::uint8_t MostRowByte(GlyphSize size) {
  // Sets the low min(columns, 8) bits: 5 columns give (1<<5)-1 = 0x1F, and 8 or more columns give
  // 0xFF.
  return static_cast<std::uint8_t>((1u << std::min(size.columns, kMostRowCells)) - 1);
}

std::vector<std::uint8_t> CellBytes(const CellGrid& grid, CellLayout layout) {
  const GlyphSize size = SizeOf(grid);
  // Starts at zero, so only black pixels need to OR in their bit.
  std::vector<std::uint8_t> bytes(CellByteCount(size, layout), 0);
  ForEachCellBit(size, layout, [&](int index, int column, int row, int bit) {
    if (grid.IsBlack(column, row)) bytes[static_cast<std::size_t>(index)] |= static_cast<std::uint8_t>(1u << bit);
  });
  return bytes;
}

CellGrid GridOfCellBytes(std::span<const std::uint8_t> bytes, GlyphSize size, CellLayout layout) {
  CellGrid grid(size.columns, size.rows);
  ForEachCellBit(size, layout, [&](int index, int column, int row, int bit) {
    // The new grid starts all white, so only set bits are written; the span must hold
    // CellByteCount bytes, because indexes are not checked.
    if (bytes[static_cast<std::size_t>(index)] >> bit & 1) grid.SetBlack(column, row, true);
  });
  return grid;
}

std::string CellText(const CellGrid& grid, CellLayout layout) {
  const CellShape shape = ShapeOf(SizeOf(grid), layout);
  const std::vector<std::uint8_t> bytes = CellBytes(grid, layout);
  std::string text(kTextStart);
  const int lastPiece = shape.pieces - 1;
  for (int piece = 0; piece <= lastPiece; ++piece) {
    const auto first = static_cast<std::size_t>(piece) * static_cast<std::size_t>(shape.bytesPerPiece);
    if (shape.bytesPerPiece == 1) {
      text += columnbyte::FormatHexByte(bytes[first]);
    } else {
      text += "{";
      for (int byte = 0; byte < shape.bytesPerPiece; ++byte) {
        if (byte != 0) text += ", ";
        text += columnbyte::FormatHexByte(bytes[first + static_cast<std::size_t>(byte)]);
      }
      text += "}";
    }
    // Every piece is followed by its separator and then a blank, so the text closes with " } " and
    // ends in a blank.
    text += piece < lastPiece ? kInnerSeparator : kLastSeparator;
    text += ' ';
  }
  return text;
}

}  // namespace glyphwright

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "column_byte.h"

namespace glyphwright {

// A glyph's cell, rows by columns as the user names it: "8x5" is 8 rows of
// 5. The glyph text and the window know the two sizes of character
// displays; font tables take any cell up to kMostCellSide on each side.
struct GlyphSize {
  int rows = 8;
  int columns = 5;

  static const GlyphSize Size8x5;
  static const GlyphSize Size16x8;
  bool operator==(const GlyphSize&) const = default;
};
inline constexpr GlyphSize GlyphSize::Size8x5{8, 5};
inline constexpr GlyphSize GlyphSize::Size16x8{16, 8};

// "10x6": rows by columns, as --size writes a cell, each from 1 to
// kMostCellSide in decimal digits alone (no sign, space or leading zero);
// nothing for any other text. Every window and command line reads a cell
// through it.
std::optional<GlyphSize> ParseCellSize(std::string_view text);

// A column's bytes in a 64-bit word; a glyph wider than a character
// display's 64 pixels is a picture, not a glyph.
inline constexpr int kMostCellSide = 64;

struct GlyphLayout {
  int columns;
  int rows;
};

GlyphLayout LayoutOf(GlyphSize size);

// "8x5", "16x8", "10x6": rows by columns, as the user names the size.
std::string SizeName(GlyphSize size);

// One of the two sizes that glyph text has a form for.
inline bool HasGlyphText(GlyphSize size) { return size == GlyphSize::Size8x5 || size == GlyphSize::Size16x8; }

// The cells of a glyph by column and row, each black or white; the window
// shows them in its own colours.
class CellGrid {
 public:
  CellGrid(int columns, int rows);
  explicit CellGrid(GlyphSize size);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  bool IsBlack(int column, int row) const { return black_[Index(column, row)]; }
  void SetBlack(int column, int row, bool black) { black_[Index(column, row)] = black; }

  bool operator==(const CellGrid&) const = default;

 private:
  std::size_t Index(int column, int row) const { return static_cast<std::size_t>(column * rows_ + row); }

  int columns_;
  int rows_;
  std::vector<bool> black_;
};

// The value of a hexadecimal digit of either case.
std::optional<int> HexDigitValue(char c);

// How the cells of a glyph become bytes. Columns: the column bytes of the
// glyph text. Rows (8x5 only): one byte per row, the left cell in bit 4 and
// the right one in bit 0, as character LCD controllers take their custom
// characters; bits 5 to 7 stand for no cell and stay 0.
using columnbyte::ByteLayout;

inline constexpr std::uint8_t kMostRowByte = 0x1F;

// A 16x8 column's bytes: rows 0 to 7, then rows 8 to 15.
inline constexpr int kTallColumnBytes = 2;

// 5 for 8x5 columns, 8 for 8x5 rows, 16 for 16x8.
std::size_t GlyphByteCount(GlyphSize size, ByteLayout layout);

// The bytes in the order of the glyph text: for 16x8 each column's byte of
// rows 0 to 7, then its byte of rows 8 to 15.
std::vector<std::uint8_t> GlyphBytes(const CellGrid& grid, GlyphSize size, ByteLayout layout);

// The grid of such bytes; a row byte's bits 5 to 7 are not read.
CellGrid GridOfBytes(std::span<const std::uint8_t> bytes, GlyphSize size, ByteLayout layout);

// The glyph text of the grid, GlyphBytes written out: 33 characters for 8x5,
// 115 for 16x8, and 48 for 8x5 rows (eight pieces of the 8x5 form).
std::string ExportGlyphText(const CellGrid& grid, GlyphSize size, ByteLayout layout = ByteLayout::Columns);

enum class ImportResult { Imported, IncorrectInput, ConversionError };

struct ImportOutcome {
  ImportResult result = ImportResult::Imported;
  std::string message;  // empty after a successful import

  bool operator==(const ImportOutcome&) const = default;
};

inline constexpr std::string_view kIncorrectInputMessage = "Incorrect input string";

// The message of a character that stands where a digit must.
std::string ConversionErrorMessage(char offending);

// Reads glyph text of the given size into the grid, which has that size's
// columns and rows, setting cells as the scan reaches them; a failed import
// leaves what it set. In the rows layout a first digit above 1 would set a
// bit that stands for no cell: it is incorrect input and sets nothing.
ImportOutcome ImportGlyphText(std::string_view text, GlyphSize size, CellGrid& grid,
                              ByteLayout layout = ByteLayout::Columns);

}  // namespace glyphwright

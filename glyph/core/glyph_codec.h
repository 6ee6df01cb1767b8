#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glyphwright {

enum class GlyphSize { Size8x5, Size16x8 };

inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;

struct GlyphLayout {
  int columns;
  int rows;
};

GlyphLayout LayoutOf(GlyphSize size);

// Cell colours by column and row, as the window's cells hold them: a cell
// is black exactly when its colour is 0; every other value counts as white.
class CellGrid {
 public:
  CellGrid(int columns, int rows);
  explicit CellGrid(GlyphSize size);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  std::uint32_t Colour(int column, int row) const { return colours_[Index(column, row)]; }
  void SetColour(int column, int row, std::uint32_t colour) { colours_[Index(column, row)] = colour; }
  bool IsBlack(int column, int row) const { return Colour(column, row) == kBlack; }

  bool operator==(const CellGrid&) const = default;

 private:
  std::size_t Index(int column, int row) const { return static_cast<std::size_t>(column * rows_ + row); }

  int columns_;
  int rows_;
  std::vector<std::uint32_t> colours_;
};

// The upper-case hexadecimal digit of four cells of weight 1, 2, 4 and 8.
char CellsToHexDigit(std::uint32_t weight1, std::uint32_t weight2, std::uint32_t weight4, std::uint32_t weight8);

// The glyph text of the grid: 33 characters for 8x5, 115 for 16x8.
std::string ExportGlyphText(const CellGrid& grid, GlyphSize size);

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
// leaves what it set.
ImportOutcome ImportGlyphText(std::string_view text, GlyphSize size, CellGrid& grid);

}  // namespace glyphwright

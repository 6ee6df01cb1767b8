#include "glyph_codec.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "cell_bytes.h"

namespace glyphwright {
namespace {

constexpr char kBlank = ' ';
constexpr std::string_view kConversionErrorFormat = "'$%s' is not a valid integer value.";
constexpr int kBitsPerByte = 8;
constexpr int kBitsPerDigit = 4;
constexpr int kCellsPerRowByte = 5;

struct CellPosition {
  int column;
  int row;
};

// The cell of each bit of a byte, bit 0 first; empty where the bit stands
// for no cell.
using ByteCells = std::array<std::optional<CellPosition>, kBitsPerByte>;
// The cells of one hexadecimal digit, in the order of their weights.
using DigitCells = std::array<std::optional<CellPosition>, kBitsPerDigit>;

// The grid's own size: the pieces are as many as the grid holds columns
// (or rows), as the window keeps them.
CellShape ShapeOfGrid(const CellGrid& grid, ByteLayout layout) {
  return ShapeOf(GlyphSize{grid.Rows(), grid.Columns()}, CellLayoutOf(layout));
}

ByteCells CellsOfByte(ByteLayout layout, int piece, int byteInPiece) {
  ByteCells cells;
  for (int bit = 0; bit < kBitsPerByte; ++bit) {
    if (layout == ByteLayout::Columns) {
      cells[static_cast<std::size_t>(bit)] = CellPosition{piece, byteInPiece * kBitsPerByte + bit};
    } else if (bit < kCellsPerRowByte) {
      cells[static_cast<std::size_t>(bit)] = CellPosition{kCellsPerRowByte - 1 - bit, piece};
    }
  }
  return cells;
}

// A byte is written high half first: its first digit holds bits 4 to 7.
DigitCells FirstDigitCells(const ByteCells& cells) { return {cells[4], cells[5], cells[6], cells[7]}; }
DigitCells SecondDigitCells(const ByteCells& cells) { return {cells[0], cells[1], cells[2], cells[3]}; }

// The strict left-to-right reader. position_ counts from 1, as the text's
// first character, and only moves forward.
class GlyphTextScanner {
 public:
  GlyphTextScanner(std::string_view text, CellGrid& grid) : text_(text), grid_(grid) {}

  ImportOutcome Run(ByteLayout layout) {
    if (!ExpectChar('{')) return Incorrect();
    const CellShape shape = ShapeOfGrid(grid_, layout);
    const int lastPiece = shape.pieces - 1;
    for (int piece = 0; piece <= lastPiece; ++piece) {
      const char separator = piece < lastPiece ? ',' : '}';
      if (shape.bytesPerPiece == 1) {
        if (!ExpectByte(CellsOfByte(layout, piece, 0))) return Failure();
      } else {
        if (!ExpectChar('{') || !ExpectByte(CellsOfByte(layout, piece, 0))) return Failure();
        if (!ExpectChar(',') || !ExpectByte(CellsOfByte(layout, piece, 1))) return Failure();
        if (!ExpectChar('}')) return Incorrect();
      }
      if (!ExpectChar(separator)) return Incorrect();
    }
    return {};
  }

 private:
  bool CharRemains() const { return position_ <= text_.size(); }
  char CharAtPosition() const { return text_[position_ - 1]; }

  bool ExpectChar(char expected) {
    while (CharRemains() && CharAtPosition() == kBlank) ++position_;
    if (!CharRemains()) return false;
    const char found = CharAtPosition();
    ++position_;
    return found == expected;
  }

  // Sets the four cells from the digit and tells whether text remains after
  // it; a character that is no digit ends the import with a conversion error,
  // and a digit with a bit that stands for no cell sets nothing.
  bool ReadHexDigit(char digit, const DigitCells& cells) {
    const auto value = HexDigitValue(digit);
    if (!value) {
      failure_ = ImportOutcome{ImportResult::ConversionError, ConversionErrorMessage(digit)};
      return false;
    }
    for (std::size_t bit = 0; bit < cells.size(); ++bit) {
      if (!cells[bit] && (*value >> bit & 1)) return false;
    }
    for (std::size_t bit = 0; bit < cells.size(); ++bit) {
      if (cells[bit]) grid_.SetBlack(cells[bit]->column, cells[bit]->row, (*value >> bit & 1) != 0);
    }
    ++position_;
    return CharRemains();
  }

  // "0", "x" and two digits that follow the "x" at once.
  bool ExpectByte(const ByteCells& cells) {
    if (!ExpectChar('0') || !ExpectChar('x')) return false;
    // Text that ends right after the "x" has no digit to hand over.
    return CharRemains() && ReadHexDigit(CharAtPosition(), FirstDigitCells(cells)) &&
           ReadHexDigit(CharAtPosition(), SecondDigitCells(cells));
  }

  ImportOutcome Incorrect() const { return {ImportResult::IncorrectInput, std::string(kIncorrectInputMessage)}; }
  ImportOutcome Failure() const { return failure_ ? *failure_ : Incorrect(); }

  std::string_view text_;
  CellGrid& grid_;
  std::size_t position_ = 1;
  std::optional<ImportOutcome> failure_;
};

}  // namespace

std::optional<int> HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

GlyphLayout LayoutOf(GlyphSize size) { return {size.columns, size.rows}; }

std::string SizeName(GlyphSize size) { return std::to_string(size.rows) + "x" + std::to_string(size.columns); }

CellGrid::CellGrid(int columns, int rows)
    : columns_(columns), rows_(rows), black_(static_cast<std::size_t>(columns * rows), false) {}

CellGrid::CellGrid(GlyphSize size) : CellGrid(LayoutOf(size).columns, LayoutOf(size).rows) {}

std::size_t GlyphByteCount(GlyphSize size, ByteLayout layout) { return CellByteCount(size, CellLayoutOf(layout)); }

std::vector<std::uint8_t> GlyphBytes(const CellGrid& grid, GlyphSize, ByteLayout layout) {
  return CellBytes(grid, CellLayoutOf(layout));
}

CellGrid GridOfBytes(std::span<const std::uint8_t> bytes, GlyphSize size, ByteLayout layout) {
  return GridOfCellBytes(bytes, size, CellLayoutOf(layout));
}

std::string ExportGlyphText(const CellGrid& grid, GlyphSize, ByteLayout layout) {
  return CellText(grid, CellLayoutOf(layout));
}

std::string ConversionErrorMessage(char offending) {
  std::string message(kConversionErrorFormat);
  message.replace(message.find("%s"), 2, 1, offending);
  return message;
}

ImportOutcome ImportGlyphText(std::string_view text, GlyphSize size, CellGrid& grid, ByteLayout layout) {
  (void)size;  // the grid, made for the size, has its pieces
  return GlyphTextScanner(text, grid).Run(layout);
}

std::optional<GlyphSize> ParseCellSize(std::string_view text) {
  const std::size_t cross = text.find('x');
  if (cross == std::string_view::npos) return std::nullopt;
  const auto side = [](std::string_view digits) -> std::optional<int> {
    // Digits alone: from_chars would take a sign, and "-1" or "-0" is no
    // side of a cell.
    if (digits.empty() || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value > kMostCellSide) return std::nullopt;
    return value;
  };
  const auto rows = side(text.substr(0, cross));
  const auto columns = side(text.substr(cross + 1));
  if (!rows || !columns) return std::nullopt;
  return GlyphSize{*rows, *columns};
}

}  // namespace glyphwright

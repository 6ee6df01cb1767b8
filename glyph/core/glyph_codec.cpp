/*
 * Converts a grid of black and white cells to and from a brace list of hexadecimal bytes: one byte
 * per column for 8x5, and a braced pair of bytes per column for 16x8. Each byte packs eight rows
 * of one column. Its high digit holds rows 4 to 7 and its low digit rows 0 to 3, and the first row
 * of each four weighs 1. In 16x8 the second byte does the same for rows 8 to 15. Export walks the
 * columns and appends text, while import runs a one-pass scanner that writes each column's cells
 * into the caller's grid as it reads them.
 */
#include "glyph_codec.h"

#include <array>
#include <optional>

namespace glyphwright {
namespace {

// Columns come first, then rows: 8x5 is five columns of eight rows, and 16x8 is eight columns of
// sixteen.
constexpr GlyphLayout kLayout8x5{5, 8};
constexpr GlyphLayout kLayout16x8{8, 16};
constexpr char kUpperHexDigits[] = "0123456789ABCDEF";
constexpr char kBlank = ' ';
constexpr std::string_view kTextStart = "{ ";
constexpr std::string_view kInnerSeparator = ",";
constexpr std::string_view kLastSeparator = " }";
constexpr std::string_view kConversionErrorFormat = "'$%s' is not a valid integer value.";

// The rows whose cells make one digit, in the order of their weights.
using DigitRows = std::array<int, 4>;
constexpr DigitRows kRows4To7{4, 5, 6, 7};
constexpr DigitRows kRows0To3{0, 1, 2, 3};
constexpr DigitRows kRows12To15{12, 13, 14, 15};
constexpr DigitRows kRows8To11{8, 9, 10, 11};

// Maps one column's four cells to one upper-case digit, with rows[0] weighing 1 and rows[3]
// weighing 8.
char DigitOf(const CellGrid& grid, int column, const DigitRows& rows) {
  return CellsToHexDigit(grid.Colour(column, rows[0]), grid.Colour(column, rows[1]), grid.Colour(column, rows[2]),
                         grid.Colour(column, rows[3]));
}

// Accepts either case, although export writes only upper case.
std::optional<int> HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

// The strict left-to-right reader. ParsePos counts from 1, as the text's
// first character, and only moves forward.
class GlyphTextScanner {
 public:
  GlyphTextScanner(std::string_view text, CellGrid& grid) : text_(text), grid_(grid) {}

  // Reads one byte (8x5) or "{byte,byte}" (16x8) per column, each followed by ',' or, after the
  // last column, '}'; blanks between tokens are skipped. Nothing after the closing '}' is read, so
  // the trailing blank that export writes is accepted. A bad digit gives the conversion error kept
  // in failure_, and any other mismatch or early end gives IncorrectInput.
  ImportOutcome Run(GlyphSize size) {
    if (!ExpectChar('{')) return Incorrect();
    // The column count comes from the grid, not from size, so the grid must already have the
    // layout of size.
    const int lastColumn = grid_.Columns() - 1;
    for (int column = 0; column <= lastColumn; ++column) {
      const char separator = column < lastColumn ? ',' : '}';
      if (size == GlyphSize::Size8x5) {
        if (!ExpectByte(column, kRows4To7, kRows0To3)) return Failure();
      } else {
        if (!ExpectChar('{') || !ExpectByte(column, kRows4To7, kRows0To3)) return Failure();
        if (!ExpectChar(',') || !ExpectByte(column, kRows12To15, kRows8To11)) return Failure();
        if (!ExpectChar('}')) return Incorrect();
      }
      if (!ExpectChar(separator)) return Incorrect();
    }
    // A default ImportOutcome: Imported, with an empty message.
    return {};
  }

 private:
  bool CharRemains() const { return ParsePos <= text_.size(); }
  char CharAtParsePos() const { return text_[ParsePos - 1]; }

  // Skips blanks, then consumes one character whether or not it matches. Returns false when the
  // text ends before a non-blank or the character differs.
  bool ExpectChar(char expected) {
    while (CharRemains() && CharAtParsePos() == kBlank) ++ParsePos;
    if (!CharRemains()) return false;
    const char found = CharAtParsePos();
    ++ParsePos;
    return found == expected;
  }

  // Sets the four cells from the digit and tells whether text remains after
  // it; a character that is no digit ends the import with a conversion error.
  bool ReadHexDigit(char digit, int column, const DigitRows& rows) {
    // No blanks are skipped before a digit, so "0x 4F" fails on the blank, and the message shows a
    // blank where the digit should be.
    const auto value = HexDigitValue(digit);
    if (!value) {
      failure_ = ImportOutcome{ImportResult::ConversionError, ConversionErrorMessage(digit)};
      return false;
    }
    for (std::size_t bit = 0; bit < rows.size(); ++bit) {
      grid_.SetColour(column, rows[bit], (*value >> bit & 1) ? kBlack : kWhite);
    }
    ++ParsePos;
    // True only when a character follows the digit. A separator must follow the second digit, so
    // text that ends right after it fails as IncorrectInput.
    return CharRemains();
  }

  // "0", "x" and two digits that follow the "x" at once.
  bool ExpectByte(int column, const DigitRows& firstDigitRows, const DigitRows& secondDigitRows) {
    if (!ExpectChar('0') || !ExpectChar('x')) return false;
    // Text that ends right after the "x" has no digit to hand over.
    return CharRemains() && ReadHexDigit(CharAtParsePos(), column, firstDigitRows) &&
           ReadHexDigit(CharAtParsePos(), column, secondDigitRows);
  }

  ImportOutcome Incorrect() const { return {ImportResult::IncorrectInput, std::string(kIncorrectInputMessage)}; }
  // Prefers the recorded conversion error; without one, gives the same fixed IncorrectInput
  // outcome.
  ImportOutcome Failure() const { return failure_ ? *failure_ : Incorrect(); }

  std::string_view text_;
  CellGrid& grid_;
  // Index of the next character, counted from 1; CharAtParsePos reads text_[ParsePos - 1].
  std::size_t ParsePos = 1;
  std::optional<ImportOutcome> failure_;
};

}  // namespace

GlyphLayout LayoutOf(GlyphSize size) { return size == GlyphSize::Size8x5 ? kLayout8x5 : kLayout16x8; }

// All cells start white and are stored column by column: cell (column, row) sits at column * rows
// + row.
CellGrid::CellGrid(int columns, int rows)
    : columns_(columns), rows_(rows), colours_(static_cast<std::size_t>(columns * rows), kWhite) {}

CellGrid::CellGrid(GlyphSize size) : CellGrid(LayoutOf(size).columns, LayoutOf(size).rows) {}

// Only a colour equal to kBlack counts as set. For example, cells black, white, black, black give
// 1 + 4 + 8 = 13, the digit 'D'.
char CellsToHexDigit(std::uint32_t weight1, std::uint32_t weight2, std::uint32_t weight4, std::uint32_t weight8) {
  const int value = (weight1 == kBlack ? 1 : 0) + (weight2 == kBlack ? 2 : 0) + (weight4 == kBlack ? 4 : 0) +
                    (weight8 == kBlack ? 8 : 0);
  return kUpperHexDigits[value];
}

// Each column is followed by its separator and a blank. So 8x5 text is "{ " plus four columns of
// "0xHL, " plus "0xHL } ", which is 2 + 24 + 7 = 33 characters, ending in a blank.
std::string ExportGlyphText(const CellGrid& grid, GlyphSize size) {
  std::string text(kTextStart);
  const int lastColumn = grid.Columns() - 1;
  for (int column = 0; column <= lastColumn; ++column) {
    const std::string_view separator = column < lastColumn ? kInnerSeparator : kLastSeparator;
    const char high = DigitOf(grid, column, kRows4To7);
    const char low = DigitOf(grid, column, kRows0To3);
    if (size == GlyphSize::Size8x5) {
      text += std::string("0x") + high + low;
    } else {
      text += std::string("{0x") + high + low + ", 0x" + DigitOf(grid, column, kRows12To15) +
              DigitOf(grid, column, kRows8To11) + "}";
    }
    text += separator;
    text += ' ';
  }
  return text;
}

std::string ConversionErrorMessage(char offending) {
  std::string message(kConversionErrorFormat);
  // Replaces the two characters "%s" with the one offending character; for example, 'g' gives
  // "'$g' is not a valid integer value."
  message.replace(message.find("%s"), 2, 1, offending);
  return message;
}

// Cells written before a failure stay set in the grid.
ImportOutcome ImportGlyphText(std::string_view text, GlyphSize size, CellGrid& grid) {
  return GlyphTextScanner(text, grid).Run(size);
}

}  // namespace glyphwright

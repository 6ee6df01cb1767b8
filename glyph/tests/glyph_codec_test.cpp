/*
 * Tests the glyph text codec. ExportGlyphText turns a CellGrid into text between braces: for 8x5
 * it writes one hex byte per column, where row r carries bit r, and for 16x8 it writes a pair of
 * bytes per column. ImportGlyphText parses such text back into a grid cell by cell and reports an
 * ImportOutcome. Because import writes each hex digit as soon as it reads it, the tables check the
 * grid after failures as well as the outcome. A second group covers ByteLayout::Rows, the byte
 * vector from GlyphBytes, and GridOfBytes.
 */
#include "glyph_codec.h"

#include <gtest/gtest.h>

#include <random>

#include "font_test_support.h"

namespace glyphwright {
namespace {

using testing::DrawingOf;
using testing::GridOf;
using Drawing = testing::Drawing;

// Row r of a column has weight 2^r in its byte, the high digit first.
TEST(ExportGlyphText, EachRowOfAColumnHasItsWeight) {
  // Each case draws only column 0, top row first, with the byte export must give. Row r adds 2^r,
  // so ".#.#...." (rows 1 and 3) is 2 + 8 = 0x0A, and "#.#.#.#." (rows 0, 2, 4 and 6) is 1 + 4 +
  // 16 + 64 = 0x55.
  const struct {
    std::string firstColumn;  // rows 0 to 7, top first
    std::string firstByte;
  } cases[] = {
      {"........", "0x00"}, {"#.......", "0x01"}, {".#.#....", "0x0A"}, {"####....", "0x0F"},
      {"....#...", "0x10"}, {".......#", "0x80"}, {"#.#.#.#.", "0x55"}, {"########", "0xFF"},
  };
  for (const auto& c : cases) {
    Drawing drawing(8, ".....");
    // Only column 0 is drawn and the other four stay white, so only the first byte of the text
    // varies.
    for (std::size_t row = 0; row < drawing.size(); ++row) drawing[row][0] = c.firstColumn[row];
    // The text opens with "{ ", so characters 2 to 5 hold the first column's "0xHH".
    EXPECT_EQ(ExportGlyphText(GridOf(drawing), GlyphSize::Size8x5).substr(2, 4), c.firstByte) << c.firstColumn;
  }
}

// Whole texts, including the blank after the closing brace, for white, black and the shared
// example grids of both sizes.
TEST(ExportGlyphText, ExamplesOfBothSizes) {
  const struct {
    Drawing drawing;
    GlyphSize size;
    std::string text;
  } cases[] = {
      {Drawing(8, "....."), GlyphSize::Size8x5, "{ 0x00, 0x00, 0x00, 0x00, 0x00 } "},
      {Drawing(8, "#####"), GlyphSize::Size8x5, "{ 0xFF, 0xFF, 0xFF, 0xFF, 0xFF } "},
      {testing::kExample8x5, GlyphSize::Size8x5, testing::kExample8x5Text},
      {Drawing(16, "........"), GlyphSize::Size16x8,
       "{ {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00}, "
       "{0x00, 0x00} } "},
      {testing::kExample16x8, GlyphSize::Size16x8, testing::kExample16x8Text},
  };
  for (const auto& c : cases) {
    const std::string text = ExportGlyphText(GridOf(c.drawing), c.size);
    EXPECT_EQ(text, c.text);
    // The lengths follow from the fixed format. For 8x5, "{ " plus five 4-character bytes, four ",
    // " and " } " is 2 + 20 + 8 + 3 = 33. For 16x8, eight 12-character "{0xHH, 0xHH}" pairs, seven
    // ", " and the same ends give 2 + 96 + 14 + 3 = 115.
    EXPECT_EQ(text.size(), c.size == GlyphSize::Size8x5 ? 33u : 115u);
  }
}

// The grid before every import: white unless a case says otherwise.
const Drawing kWhite8x5(8, ".....");
// A black start grid shows that import writes zero bits too: all-zero text turns it white, and a
// cut-off last column keeps its black rows 0 to 3.
const Drawing kBlack8x5(8, "#####");
const Drawing kWhite16x8(16, "........");

// Accepted input includes lowercase hex, blanks around a token and between "0" and "x", and CR LF
// or other text after the closing brace. Refused input includes "0X", a tab before the brace, a
// line end between bytes, extra or missing bytes, a three-digit byte, the other size's text, and
// empty or blank input. A bad character after "0x" is quoted after a '$' in the message. The cells
// written before a failure stay written.
TEST(ImportGlyphText, Table) {
  const std::string incorrect = "Incorrect input string";
  const struct {
    std::string text;
    GlyphSize size;
    Drawing before;
    ImportResult result;
    std::string message;
    Drawing after;
  } cases[] = {
      {testing::kExample8x5Text, GlyphSize::Size8x5, kWhite8x5, ImportResult::Imported, "", testing::kExample8x5},
      {testing::kExample16x8Text, GlyphSize::Size16x8, kWhite16x8, ImportResult::Imported, "", testing::kExample16x8},
      {"{0x01,0x18,0x80,0xaa,0xff}", GlyphSize::Size8x5, kWhite8x5, ImportResult::Imported, "", testing::kExample8x5},
      {"   {   0 x01 ,0 x18,0x80,0xAA,0xFF}garbage", GlyphSize::Size8x5, kWhite8x5, ImportResult::Imported, "",
       testing::kExample8x5},
      {"{{0x01,0x80},{0x80,0x01},{0x00,0x00},{0x00,0x14},{0x00,0x00},{0x04,0x2A},{0x00,0x00},{0xFF,0xFF}}",
       GlyphSize::Size16x8, kWhite16x8, ImportResult::Imported, "", testing::kExample16x8},
      {" { {0x01 , 0 x80 } ,{0x80,0x01},{0x00,0x00},{0x00,0x14},{0x00,0x00},{0x04,0x2A},{0x00,0x00},{0xFF,0xFF} }\r\n",
       GlyphSize::Size16x8, kWhite16x8, ImportResult::Imported, "", testing::kExample16x8},
      {"{ 0x00, 0x00, 0x00, 0x00, 0x00 }", GlyphSize::Size8x5, kBlack8x5, ImportResult::Imported, "", kWhite8x5},
      {"{ 0X01, 0x18, 0x80, 0xAA, 0xFF }", GlyphSize::Size8x5, kWhite8x5, ImportResult::IncorrectInput, incorrect,
       kWhite8x5},
      {"{ 0x 01, 0x18, 0x80, 0xAA, 0xFF }", GlyphSize::Size8x5, kWhite8x5, ImportResult::ConversionError,
       "'$ ' is not a valid integer value.", kWhite8x5},
      {"{ 0x1G, 0x18, 0x80, 0xAA, 0xFF }",
       GlyphSize::Size8x5,
       kWhite8x5,
       ImportResult::ConversionError,
       "'$G' is not a valid integer value.",
       {".....", ".....", ".....", ".....", "#....", ".....", ".....", "....."}},
      {"{ 0x01,\r\n 0x18, 0x80, 0xAA, 0xFF }",
       GlyphSize::Size8x5,
       kWhite8x5,
       ImportResult::IncorrectInput,
       incorrect,
       {"#....", ".....", ".....", ".....", ".....", ".....", ".....", "....."}},
      {"{ 0x01, 0x\r\n18, 0x80, 0xAA, 0xFF }",
       GlyphSize::Size8x5,
       kWhite8x5,
       ImportResult::ConversionError,
       "'$\r' is not a valid integer value.",
       {"#....", ".....", ".....", ".....", ".....", ".....", ".....", "....."}},
      {"\t{ 0x01, 0x18, 0x80, 0xAA, 0xFF }", GlyphSize::Size8x5, kWhite8x5, ImportResult::IncorrectInput, incorrect,
       kWhite8x5},
      {"{ 0x01, 0x18, 0x80, 0xAA, 0xF",
       GlyphSize::Size8x5,
       kBlack8x5,
       ImportResult::IncorrectInput,
       incorrect,
       {"#...#", "...##", "....#", ".#.##", ".#..#", "...##", "....#", "..###"}},
      {"{ 0x01, 0x18, 0x80, 0xAA, 0xF",
       GlyphSize::Size8x5,
       kWhite8x5,
       ImportResult::IncorrectInput,
       incorrect,
       {"#....", "...#.", ".....", ".#.#.", ".#..#", "...##", "....#", "..###"}},
      {"{ 0x01, 0x18, 0x80, 0xAA, 0xFF, 0x00 }", GlyphSize::Size8x5, kWhite8x5, ImportResult::IncorrectInput, incorrect,
       testing::kExample8x5},
      {"{ 0x001, 0x18 }", GlyphSize::Size8x5, kWhite8x5, ImportResult::IncorrectInput, incorrect, kWhite8x5},
      {"{ 0x01, 0x18, 0x80, 0xAA, 0x",
       GlyphSize::Size8x5,
       kWhite8x5,
       ImportResult::IncorrectInput,
       incorrect,
       {"#....", "...#.", ".....", ".#.#.", ".#...", "...#.", ".....", "..##."}},
      {testing::kExample8x5Text, GlyphSize::Size16x8, kWhite16x8, ImportResult::IncorrectInput, incorrect, kWhite16x8},
      {testing::kExample16x8Text, GlyphSize::Size8x5, kWhite8x5, ImportResult::IncorrectInput, incorrect, kWhite8x5},
      {"", GlyphSize::Size8x5, kWhite8x5, ImportResult::IncorrectInput, incorrect, kWhite8x5},
      {"     ", GlyphSize::Size8x5, kWhite8x5, ImportResult::IncorrectInput, incorrect, kWhite8x5},
      {"{ 0x01, 0x18, 0x80, 0xAA, 0xFF ", GlyphSize::Size8x5, kWhite8x5, ImportResult::IncorrectInput, incorrect,
       testing::kExample8x5},
  };
  // Each case starts from its own copy of the start grid. The grid is compared even on failure,
  // because the cells written before parsing stopped are part of the result.
  for (const auto& c : cases) {
    CellGrid grid = GridOf(c.before);
    const ImportOutcome outcome = ImportGlyphText(c.text, c.size, grid);
    EXPECT_EQ(outcome, (ImportOutcome{c.result, c.message})) << c.text;
    EXPECT_EQ(DrawingOf(grid), c.after) << c.text;
  }
}

// The high digit F is applied to rows 4 to 7 of column 0 (bits 4 to 7) as soon as it is read. Only
// then does the text end, with its first byte incomplete and four missing, so the result is
// IncorrectInput.
TEST(ImportGlyphText, TheLastDigitOfTheTextSetsItsCellsBeforeFailing) {
  CellGrid grid = GridOf(kWhite8x5);
  EXPECT_EQ(ImportGlyphText("{ 0xF", GlyphSize::Size8x5, grid).result, ImportResult::IncorrectInput);
  EXPECT_EQ(DrawingOf(grid), (Drawing{".....", ".....", ".....", ".....", "#....", "#....", "#....", "#...."}));
}

// The target starts with random cells rather than white ones, so any cell that import failed to
// write would show up as a difference from the original.
TEST(GlyphText, ExportThenImportIntoAnyOtherGridReproducesTheGrid) {
  // The fixed seed makes every run draw the same grids.
  std::mt19937 random(2024);
  for (const GlyphSize size : {GlyphSize::Size8x5, GlyphSize::Size16x8}) {
    for (int round = 0; round < 200; ++round) {
      CellGrid original(size), target(size);
      for (int column = 0; column < original.Columns(); ++column) {
        for (int row = 0; row < original.Rows(); ++row) {
          original.SetBlack(column, row, random() % 2 != 0);
          target.SetBlack(column, row, random() % 2 != 0);
        }
      }
      const std::string text = ExportGlyphText(original, size);
      // The outcome must equal a default-built ImportOutcome, and the target must then match the
      // original cell for cell and export to the same text.
      EXPECT_EQ(ImportGlyphText(text, size, target), ImportOutcome{});
      EXPECT_EQ(DrawingOf(target), DrawingOf(original));
      EXPECT_EQ(ExportGlyphText(target, size), text);
    }
  }
}

}  // namespace
}  // namespace glyphwright

namespace glyphwright {
namespace {

using testing::DrawingOf;
using testing::GridOf;
using Drawing = testing::Drawing;

using testing::kBell;
using testing::kBellRowsText;

// The Rows layout writes one byte per row, eight for 8x5, with column c at weight 2^(4 - c). So
// "#...." is 0x10, and the example's first row "#...#" is 0x10 + 0x01 = 0x11.
TEST(RowsLayout, ExportWritesOneByteARowInTheGlyphTextForm) {
  const struct {
    Drawing drawing;
    std::string text;
  } cases[] = {
      {Drawing(8, "....."), "{ 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 } "},
      {Drawing(8, "#####"), "{ 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F } "},
      {Drawing(8, "#...."), "{ 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10 } "},
      {kBell, kBellRowsText},
      {testing::kExample8x5, "{ 0x11, 0x03, 0x01, 0x0B, 0x09, 0x03, 0x01, 0x07 } "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExportGlyphText(GridOf(c.drawing), GlyphSize::Size8x5, ByteLayout::Rows), c.text);
  }
}

// GlyphBytes gives the bytes in the order the text writes them. For 16x8 columns, each column's
// byte for rows 0 to 7 comes before its byte for rows 8 to 15, 16 bytes in all.
TEST(GlyphBytes, EachLayoutInTextOrder) {
  EXPECT_EQ(GlyphBytes(GridOf(kBell), GlyphSize::Size8x5, ByteLayout::Rows),
            (std::vector<std::uint8_t>{0x04, 0x0E, 0x0E, 0x0E, 0x1F, 0x00, 0x04, 0x00}));
  EXPECT_EQ(GlyphBytes(GridOf(testing::kExample8x5), GlyphSize::Size8x5, ByteLayout::Columns),
            (std::vector<std::uint8_t>{0x01, 0x18, 0x80, 0xAA, 0xFF}));
  EXPECT_EQ(GlyphBytes(GridOf(testing::kExample16x8), GlyphSize::Size16x8, ByteLayout::Columns),
            (std::vector<std::uint8_t>{0x01, 0x80, 0x80, 0x01, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x04, 0x2A, 0x00,
                                       0x00, 0xFF, 0xFF}));
}

// Bits 5 to 7 of a row byte stand for no cell, so 0xE4, 0xFF and 0x20 give the same rows as
// kBell's 0x04, 0x1F and 0x00. The 16x8 half checks that GridOfBytes undoes GlyphBytes.
TEST(GridOfBytes, UndoesGlyphBytesAndIgnoresTheBitsOfNoCell) {
  const std::vector<std::uint8_t> rows = {0xE4, 0x0E, 0x0E, 0x0E, 0xFF, 0x20, 0x04, 0x00};
  EXPECT_EQ(DrawingOf(GridOfBytes(rows, GlyphSize::Size8x5, ByteLayout::Rows)), kBell);
  const auto columns = GlyphBytes(GridOf(testing::kExample16x8), GlyphSize::Size16x8, ByteLayout::Columns);
  EXPECT_EQ(DrawingOf(GridOfBytes(columns, GlyphSize::Size16x8, ByteLayout::Columns)), testing::kExample16x8);
}

// In the Rows layout the high digit carries bit 4, which is column 0. So "0x1G" has already set
// the first row's leftmost cell when G fails. A high digit above 1 names bits 5 to 7 and is
// refused before it writes anything.
TEST(RowsLayout, ImportIsAsStrictAsTheColumnForm) {
  const std::string incorrect = "Incorrect input string";
  const Drawing white(8, ".....");
  const struct {
    std::string text;
    Drawing before;
    ImportResult result;
    std::string message;
    Drawing after;
  } cases[] = {
      {kBellRowsText, white, ImportResult::Imported, "", kBell},
      {"{0x04,0x0e,0x0E,0x0e,0x1f,0x00,0x04,0x00}tail", Drawing(8, "#####"), ImportResult::Imported, "", kBell},
      {"  { 0 x04 ,0x0E,0x0E,0x0E,0x1F,0x00,0x04,0x00 }", white, ImportResult::Imported, "", kBell},
      // Bits 5 to 7 stand for no cell: the digit sets nothing and is refused.
      {"{ 0x24, 0x0E }", white, ImportResult::IncorrectInput, incorrect, white},
      {"{ 0x04, 0xFE }",
       white,
       ImportResult::IncorrectInput,
       incorrect,
       {"..#..", ".....", ".....", ".....", ".....", ".....", ".....", "....."}},
      {"{ 0x0G }", white, ImportResult::ConversionError, "'$G' is not a valid integer value.", white},
      {"{ 0x1G }",
       white,
       ImportResult::ConversionError,
       "'$G' is not a valid integer value.",
       {"#....", ".....", ".....", ".....", ".....", ".....", ".....", "....."}},
      // Column bytes above 0x1F do not fit a row: the third is refused.
      {testing::kExample8x5Text,
       white,
       ImportResult::IncorrectInput,
       incorrect,
       {"....#", "##...", ".....", ".....", ".....", ".....", ".....", "....."}},
      // Five pieces are the column form: "}" stands where "," must.
      {"{ 0x01, 0x18, 0x00, 0x0A, 0x1F }",
       white,
       ImportResult::IncorrectInput,
       incorrect,
       {"....#", "##...", ".....", ".#.#.", "#####", ".....", ".....", "....."}},
      {"{ 0x04, 0x0E, 0x0E, 0x0E, 0x1F, 0x00, 0x04, 0x00, 0x00 }", white, ImportResult::IncorrectInput, incorrect,
       kBell},
      {"", white, ImportResult::IncorrectInput, incorrect, white},
  };
  for (const auto& c : cases) {
    CellGrid grid = GridOf(c.before);
    // Every case reads 8x5 text in the Rows layout.
    const ImportOutcome outcome = ImportGlyphText(c.text, GlyphSize::Size8x5, grid, ByteLayout::Rows);
    EXPECT_EQ(outcome, (ImportOutcome{c.result, c.message})) << c.text;
    EXPECT_EQ(DrawingOf(grid), c.after) << c.text;
  }
}

}  // namespace
}  // namespace glyphwright

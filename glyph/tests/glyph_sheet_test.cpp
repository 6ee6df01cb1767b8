/*
 * Tests the glyph sheet, a text form of a whole font. Each glyph is a header line giving its code
 * in hex, in decimal or as a quoted character, followed by one line of '#' and '.' per grid row.
 * Glyphs go in ascending code order with a blank line after each, and ';' comments may appear.
 * ReadGlyphSheet returns a FontResult holding either the font or a Malformed failure whose message
 * names the line and what was expected. WriteGlyphSheet writes a font in the same form, and the
 * round trip test reads it back.
 */
#include "glyph_sheet.h"

#include <gtest/gtest.h>

#include <random>

#include "font_test_support.h"

namespace glyphwright {
namespace {

using testing::DrawingOfGlyph;
using testing::GlyphOf;
using testing::Lines;
using Drawing = testing::Drawing;

// The three glyphs kSheetLines draws, as they must read back.
const Drawing kZero = {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###.", "....."};
const Drawing kOne = {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###.", "....."};
const Drawing kLetterA = {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#", "....."};

// Every form the format allows: comments before, inside and between glyphs,
// a header comment, the three ways to write a code, several blank lines, and
// blank lines (one of blanks and a tab) at the end.
const std::vector<std::string> kSheetLines = {
    "; digits and a letter",  // 1
    "'0'  ; zero",            // 2
    ".###.",                  // 3
    "#...#",                  // 4
    "#..##",                  // 5
    "#.#.#",                  // 6
    "##..#",                  // 7
    "#...#",                  // 8
    ".###.",                  // 9
    ".....",                  // 10
    "",                       // 11
    "0x31",                   // 12
    "..#..",                  // 13
    ".##..",                  // 14
    "..#..",                  // 15
    "..#..",                  // 16
    "..#..",                  // 17
    "..#..",                  // 18
    ".###.",                  // 19
    ".....",                  // 20
    "",                       // 21
    "; capitals",             // 22
    "",                       // 23
    "65",                     // 24
    ".###.",                  // 25
    "; the bar",              // 26
    "#...#",                  // 27
    "#...#",                  // 28
    "#####",                  // 29
    "#...#",                  // 30
    "#...#",                  // 31
    "#...#",                  // 32
    ".....",                  // 33
    " \t",                    // 34
};

// Copies kSheetLines with some lines replaced, each given by the 1-based number in the sheet's
// trailing comments. at() throws on a number past the end rather than editing nothing.
std::string SheetWith(const std::vector<std::pair<std::size_t, std::string>>& replacements) {
  auto lines = kSheetLines;
  for (const auto& [lineNumber, text] : replacements) lines.at(lineNumber - 1) = text;
  return Lines(lines);
}

TEST(ReadGlyphSheet, ReadsEveryFormOfTheFormat) {
  std::string crLf;
  // The same sheet with CR LF after every line, the last blank one included.
  for (const auto& line : kSheetLines) crLf += line + "\r\n";
  // Line ends of either kind, and the byte order mark some editors write first.
  for (const std::string& text : {Lines(kSheetLines), crLf, "\xEF\xBB\xBF" + crLf}) {
    // Each of the three texts must read to the same three glyphs in sheet order.
    const FontResult result = ReadGlyphSheet(text, GlyphSize::Size8x5);
    ASSERT_TRUE(result.font) << result.message;
    const auto& glyphs = result.font->glyphs;
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0], GlyphOf('0', kZero));
    EXPECT_EQ(glyphs[1], GlyphOf('1', kOne));
    EXPECT_EQ(glyphs[2], GlyphOf('A', kLetterA));
  }
}

// The code may be hex with "0x" or "0X", decimal up to 1114111 (0x10FFFF), or a quoted character.
// Inside the quotes a quote or backslash may stand bare or escaped, so "'''" and "'\''" are both
// 0x27. Blanks or a ';' comment may follow, with or without a space.
TEST(ReadGlyphSheet, HeaderForms) {
  const struct {
    std::string header;
    std::uint32_t code;
  } cases[] = {
      {"0x7e", 0x7E},        {"0X7E", 0x7E},   {"0", 0},
      {"1114111", 0x10FFFF}, {"' '", 0x20},    {"';'", 0x3B},
      {"'''", 0x27},         {"'\\''", 0x27},  {"'\\\\'", 0x5C},
      {"'\\'", 0x5C},        {"0x41;x", 0x41}, {"'\\' ; backslash", 0x5C},
      {"'\\\\';", 0x5C},     {"'\\'' ", 0x27}, {"0x41\t; x", 0x41},
      {"0x2603 ", 0x2603},
  };
  for (const auto& c : cases) {
    // One header followed by eight white 5-cell rows is a one-glyph 8x5 sheet.
    const FontResult result = ReadGlyphSheet(
        Lines({c.header, ".....", ".....", ".....", ".....", ".....", ".....", ".....", "....."}), GlyphSize::Size8x5);
    ASSERT_TRUE(result.font) << c.header << ": " << result.message;
    EXPECT_EQ(result.font->glyphs.at(0).code, c.code) << c.header;
  }
}

TEST(ReadGlyphSheet, ErrorsNameTheLineAndWhatWasExpected) {
  const std::string expectedCode = "expected a character code (0x41, 65 or 'A'), found ";
  const struct {
    std::vector<std::pair<std::size_t, std::string>> replacements;
    std::string message;
  } cases[] = {
      {{{2, "'0' zero"}}, "line 2: " + expectedCode + "''0' zero'"},
      {{{12, "x31"}}, "line 12: " + expectedCode + "'x31'"},
      {{{12, "031"}}, "line 12: " + expectedCode + "'031'"},
      {{{12, "'12'"}}, "line 12: " + expectedCode + "''12''"},
      {{{12, " 0x31"}}, "line 12: " + expectedCode + "' 0x31'"},
      {{{12, "0x110000"}}, "line 12: code 0x110000 is beyond 0x10FFFF"},
      {{{5, "#..###"}}, "line 5: row has 6 cells, not 5"},
      {{{5, "#..#"}}, "line 5: row has 4 cells, not 5"},
      {{{5, "#..o#"}}, "line 5: row holds 'o', not '#' or '.'"},
      {{{5, "#..##\t"}}, "line 5: row has 6 cells, not 5"},
      {{{10, ""}}, "line 10: glyph 0x30 '0' ends after 7 rows, not 8"},
      {{{3, ""}}, "line 3: glyph 0x30 '0' ends after 0 rows, not 8"},
      {{{11, "#...#"}}, "line 11: expected a blank line after the 8 rows of glyph 0x30 '0'"},
      {{{11, "0x31"}}, "line 11: expected a blank line after the 8 rows of glyph 0x30 '0'"},
      {{{12, "'0'"}}, "line 12: glyph 0x30 '0' again; it was first given on line 2"},
      {{{24, "0x31"}}, "line 24: glyph 0x31 '1' again; it was first given on line 12"},
      {{{24, "47"}}, "line 24: glyph 0x2F '/' comes after 0x31 '1'; glyphs go in ascending order of their codes"},
      {{{34, "#"}}, "line 34: expected a blank line after the 8 rows of glyph 0x41 'A'"},
  };
  for (const auto& c : cases) {
    const FontResult result = ReadGlyphSheet(SheetWith(c.replacements), GlyphSize::Size8x5);
    EXPECT_FALSE(result.font) << c.message;
    // Every failure leaves no font and has the Malformed kind.
    EXPECT_EQ(result.failure, FontFailure::Malformed) << c.message;
    EXPECT_EQ(result.message, c.message);
  }
}

TEST(ReadGlyphSheet, AnEndInsideAGlyphNamesTheLineAfterTheLast) {
  auto lines = kSheetLines;
  lines.resize(28);
  const FontResult result = ReadGlyphSheet(Lines(lines), GlyphSize::Size8x5);
  EXPECT_EQ(result.message, "line 29: glyph 0x41 'A' ends after 3 rows, not 8");
  EXPECT_EQ(ReadGlyphSheet("0x41", GlyphSize::Size8x5).message, "line 2: glyph 0x41 'A' ends after 0 rows, not 8");
}

// The 8x5 sheet read as 16x8 fails at its first row, whose 5 cells are not 8.
TEST(ReadGlyphSheet, ASheetOfTheOtherSizeIsRefusedAtItsFirstRow) {
  const FontResult result = ReadGlyphSheet(Lines(kSheetLines), GlyphSize::Size16x8);
  EXPECT_EQ(result.message, "line 3: row has 5 cells, not 8");
}

// A sheet with no glyphs still reads as a font, with an empty glyph list.
TEST(ReadGlyphSheet, NothingButCommentsAndBlankLinesIsAnEmptyFont) {
  const FontResult result = ReadGlyphSheet("; nothing yet\n\n\n", GlyphSize::Size16x8);
  ASSERT_TRUE(result.font);
  EXPECT_TRUE(result.font->glyphs.empty());
}

// In these cases the writer quotes the space and 'A' but writes the apostrophe, the backslash and
// 0x2603 in hex. It puts exactly one blank line between glyphs and none after the last.
TEST(WriteGlyphSheet, HeadersRowsAndOneBlankLineBetweenGlyphs) {
  GlyphFont font{GlyphSize::Size8x5,
                 {GlyphOf(0x20, testing::kBlank8x5), GlyphOf('\'', kOne), GlyphOf('A', kLetterA),
                  GlyphOf('\\', testing::kFull8x5), GlyphOf(0x2603, kZero)}};
  std::vector<std::string> expected = {"' '"};
  // Adds a drawing's rows to the expected lines.
  const auto append = [&expected](const Drawing& drawing) {
    expected.insert(expected.end(), drawing.begin(), drawing.end());
  };
  append(testing::kBlank8x5);
  expected.insert(expected.end(), {"", "0x27"});
  append(kOne);
  expected.insert(expected.end(), {"", "'A'"});
  append(kLetterA);
  expected.insert(expected.end(), {"", "0x5C"});
  append(testing::kFull8x5);
  expected.insert(expected.end(), {"", "0x2603"});
  append(kZero);
  EXPECT_EQ(WriteGlyphSheet(font), Lines(expected));
}

// For each size, a random font from a fixed seed must come back unchanged after being written and
// read.
TEST(GlyphSheet, WrittenSheetsReadBackToTheSameFont) {
  std::mt19937 random(7);
  for (const GlyphSize size : {GlyphSize::Size8x5, GlyphSize::Size16x8}) {
    const GlyphFont font = testing::RandomFont(size, 1, 60, 3000, random);
    const FontResult again = ReadGlyphSheet(WriteGlyphSheet(font), size);
    ASSERT_TRUE(again.font) << again.message;
    EXPECT_EQ(*again.font, font);
  }
}

}  // namespace
}  // namespace glyphwright

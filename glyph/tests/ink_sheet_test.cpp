/*
 * Checks the text sheet form of a font: writing a fixed example to exact text, reading that text
 * back to the same font, and round-tripping fonts read from a scalable font file. Reading is held
 * to the exact line-numbered message for each malformed input, and writing is held to refusing any
 * field the reader would not take back. Then it checks how the front end tells ink sheets,
 * fixed-cell sheets, BDF and scalable files apart. Last, it checks how a fixed-cell sheet becomes
 * a font whose glyphs are each one cell.
 */
#include "ink_sheet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "font_file.h"
#include "font_source.h"
#include "font_test_support.h"

namespace glyphwright {
namespace {

using testing::Lines;

constexpr auto GlyphOf = testing::InkGlyphOf;

// Every way a glyph may stand against the pen and the baseline.
InkFont ExampleFont() {
  InkFont font;
  font.name = "Example Sans";
  font.pixelSize = 8;
  font.ascent = 7;
  font.descent = 2;
  font.lineHeight = 9;
  font.source = "example.bdf";
  // The space has no rows, the apostrophe floats above the baseline, 'A' stands on it, '_' lies
  // wholly below it, 'j' crosses it and starts left of the pen, and the dash is placed by both
  // offsets.
  font.glyphs = {
      GlyphOf(' ', 3, 0, 0, {}),
      GlyphOf('\'', 2, 0, 4, {"#", "#"}),
      GlyphOf('A', 5, 0, 0, {".#.", "#.#", "###", "#.#"}),
      GlyphOf('_', 4, 0, -2, {"####"}),
      GlyphOf('j', 2, -1, -2, {".#", "..", ".#", ".#", "#."}),
      GlyphOf(0x2014, 8, 1, 2, {"######"}),
  };
  return font;
}

// The header ends at a blank line, each glyph line gives code, advance and any offset, and a row
// standing on the baseline ends in '_'. 'A' at offset 0 0 writes only its mark and 'j' writes
// both. '_' and the apostrophe, whose rows miss the baseline, write only the offset. The
// apostrophe and the dash go by hex code.
const std::string kExampleSheet = Lines({
    "font Example Sans",
    "pixel-size 8",
    "ascent 7",
    "descent 2",
    "line-height 9",
    "source example.bdf",
    "",
    "' ' advance 3",
    "",
    "0x27 advance 2 offset 0 4",
    "#",
    "#",
    "",
    "'A' advance 5",
    ".#.",
    "#.#",
    "###",
    "#.# _",
    "",
    "'_' advance 4 offset 0 -2",
    "####",
    "",
    "'j' advance 2 offset -1 -2",
    ".#",
    "..",
    ".# _",
    ".#",
    "#.",
    "",
    "0x2014 advance 8 offset 1 2",
    "######",
});

TEST(InkSheet, WritesEachGlyphWithItsPlace) { EXPECT_EQ(WriteInkSheet(ExampleFont()), kExampleSheet); }

TEST(InkSheet, ReadsWhatItWrites) {
  const InkFontResult result = ReadInkSheet(kExampleSheet);
  ASSERT_TRUE(result.font) << result.message;
  // Reading the very text the writer is held to gives back ExampleFont, so the two agree in both
  // directions.
  EXPECT_EQ(*result.font, ExampleFont());
}

// Printable ASCII read from a scalable font at three pixel sizes must come back unchanged through
// a written and re-read sheet.
TEST(InkSheet, ReadsAFontRenderedByFreeTypeBack) {
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::uint32_t> codes;
  for (std::uint32_t code = 0x20; code <= 0x7E; ++code) codes.push_back(code);
  for (const int pixelSize : {9, 12, 24}) {
    const InkFontResult font = ReadFontFile(bytes, {pixelSize, codes});
    ASSERT_TRUE(font.font) << font.message;
    const InkFontResult again = ReadInkSheet(WriteInkSheet(*font.font));
    ASSERT_TRUE(again.font) << again.message;
    EXPECT_EQ(*again.font, *font.font) << pixelSize;
  }
}

// One sheet to read, with the label SCOPED_TRACE shows when it fails.
struct ReadCase {
  const char* label;
  std::string text;
  std::string message;  // empty: the sheet reads
};

const std::string kHeader = Lines({"font F", "pixel-size 8", "ascent 7", "descent 1", ""});

TEST(InkSheet, ReadsOrNamesTheLineOfTheProblem) {
  const ReadCase cases[] = {
      {"comments and blank lines, CR LF",
       "\xEF\xBB\xBF; a sheet\r\n\r\nfont F\r\n; c\r\npixel-size 8\r\nascent 7\r\n"
       "descent 1\r\n\r\n\r\n'A' advance 2 ; c\r\n#. _\r\n",
       ""},
      {"mark and offset agree", kHeader + Lines({"'A' advance 2 offset 1 -1", "#.", "#. _", "##"}), ""},
      {"no font line", Lines({"'A'", "#"}), "line 1: expected a line 'font NAME' to start the sheet"},
      {"empty", "", "line 1: expected a line 'font NAME' to start the sheet"},
      {"no descent", Lines({"font F", "pixel-size 8", "ascent 7", "", "'A' advance 1", "# _"}),
       "line 4: the header gives no descent"},
      {"unknown field", Lines({"font F", "pixel-size 8", "weight 3"}),
       "line 3: expected pixel-size, ascent, descent, line-height or source in the header, found 'weight 3' (a blank "
       "line ends the header)"},
      {"field twice", Lines({"font F", "ascent 7", "ascent 8"}),
       "line 3: 'ascent' again; it was first given on line 2"},
      {"pixel size too large", Lines({"font F", "pixel-size 257"}),
       "line 2: pixel-size needs a whole number from 1 to 256, found '257'"},
      {"no advance", kHeader + Lines({"'A'", "# _"}),
       "line 6: expected 'advance N' and maybe 'offset X Y' after the code, found ''"},
      {"half an offset", kHeader + Lines({"'A' advance 2 offset 1", "# _"}),
       "line 6: expected 'advance N' and maybe 'offset X Y' after the code, found 'advance 2 offset 1'"},
      {"ragged row", kHeader + Lines({"'A' advance 2", "##", "# _"}), "line 8: row has 1 cells, not 2"},
      {"other mark", kHeader + Lines({"'A' advance 2", "## ^"}),
       "line 7: a row may end in '_', the baseline's mark, found '^'"},
      {"two marks", kHeader + Lines({"'A' advance 2", "## _", "## _"}),
       "line 8: a second row marked '_'; the baseline is marked once"},
      {"no mark", kHeader + Lines({"'A' advance 2", "##", "", "'B' advance 1"}),
       "line 8: glyph 0x41 'A' (line 6) marks no row '_' on the baseline and gives no offset"},
      {"mark against offset", kHeader + Lines({"'A' advance 2 offset 0 0", "## _", "##"}),
       "line 9: glyph 0x41 'A' (line 6) stands on the baseline with row 2, which is not marked '_'"},
      {"mark outside", kHeader + Lines({"'A' advance 2 offset 0 3", "## _"}),
       "line 8: glyph 0x41 'A' (line 6) has a row marked '_', but its offset puts the baseline outside its rows"},
      {"descending codes", kHeader + Lines({"'B' advance 1", "", "'A' advance 1"}),
       "line 8: glyph 0x41 'A' comes after 0x42 'B'; glyphs go in ascending order of their codes"},
      {"a code twice", kHeader + Lines({"'B' advance 1", "", "66 advance 1"}),
       "line 8: glyph 0x42 'B' again; it was first given on line 6"},
      {"row too wide", kHeader + Lines({"'A' advance 1", std::string(1025, '#') + " _"}),
       "line 7: row has 1025 cells, not 1 to 1024"},
  };
  for (const ReadCase& sheet : cases) {
    SCOPED_TRACE(sheet.label);
    const InkFontResult result = ReadInkSheet(sheet.text);
    if (sheet.message.empty()) {
      EXPECT_TRUE(result.font) << result.message;
    } else {
      EXPECT_FALSE(result.font);
      // Every refusal is reported as Malformed along with the exact message.
      EXPECT_EQ(result.failure, FontFailure::Malformed);
      EXPECT_EQ(result.message, sheet.message);
    }
  }
}

// Whatever header the reader takes, the sheet written of its font reads
// back: a line height left out is never below 0, even where the ink stands
// wholly below the baseline.
TEST(InkSheet, WritesEveryHeaderItReadsSoThatItReadsBack) {
  // With no line height given, the expected value here is ascent plus descent, 7 + 1 = 8, and 0
  // where that sum is -13 + 3 = -10.
  const struct {
    const char* label;
    std::string text;
    int lineHeight;
  } cases[] = {
      {"no glyph, ascent below 0", Lines({"font F", "pixel-size 12", "ascent -13", "descent 3", "; line-height"}), 0},
      {"ascent and descent", Lines({"font F", "pixel-size 8", "ascent 7", "descent 1"}), 8},
      {"line height given", Lines({"font F", "pixel-size 8", "ascent -7", "descent 1", "line-height 0"}), 0},
  };
  for (const auto& sheet : cases) {
    SCOPED_TRACE(sheet.label);
    const InkFontResult font = ReadInkSheet(sheet.text);
    ASSERT_TRUE(font.font) << font.message;
    EXPECT_EQ(font.font->lineHeight, sheet.lineHeight);
    const InkFontResult again = ReadInkSheet(WriteInkSheet(*font.font));
    ASSERT_TRUE(again.font) << again.message;
    EXPECT_EQ(*again.font, *font.font);
  }
}

// A font from elsewhere may hold what no sheet reads back: each field is
// taken at its edge and refused, named, one past it.
TEST(InkSheet, RefusesToHoldWhatItWouldNotReadBack) {
  // Glyph 0 is the space and the last glyph is the dash, so only the printable code's message
  // shows its character in quotes.
  const struct {
    const char* label;
    void (*change)(InkFont&);
    const char* problem;  // nothing: held
  } cases[] = {
      {"as it is", [](InkFont&) {}, nullptr},
      {"ascent at its edge", [](InkFont& f) { f.ascent = 1024; }, nullptr},
      {"ascent past it", [](InkFont& f) { f.ascent = 32767; },
       "the sheet cannot hold the ascent 32767: it takes -1024 to 1024"},
      {"descent past it", [](InkFont& f) { f.descent = -1025; },
       "the sheet cannot hold the descent -1025: it takes -1024 to 1024"},
      {"line height below 0", [](InkFont& f) { f.lineHeight = -13; },
       "the sheet cannot hold the line-height -13: it takes 0 to 2048"},
      {"pixel size 0", [](InkFont& f) { f.pixelSize = 0; },
       "the sheet cannot hold the pixel-size 0: it takes 1 to 256"},
      {"advance past it", [](InkFont& f) { f.glyphs[0].advance = 2000; },
       "the sheet cannot hold the advance 2000 of 0x20 ' ': it takes -1024 to 1024"},
      {"offset past it", [](InkFont& f) { f.glyphs.back().yOffset = -5000; },
       "the sheet cannot hold the y offset -5000 of 0x2014: it takes -1024 to 1024"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    InkFont font = ExampleFont();
    c.change(font);
    const auto problem = SheetCannotHold(font);
    EXPECT_EQ(problem, c.problem ? std::optional<std::string>(c.problem) : std::nullopt);
    // Only a font the check accepts is written, and it must then read back.
    if (!problem) {
      const InkFontResult again = ReadInkSheet(WriteInkSheet(font));
      EXPECT_TRUE(again.font) << again.message;
    }
  }
}

// After comments and blank lines, only a first line that begins exactly with 'font', alone or
// followed by a space, marks an ink sheet. A code line there starts a fixed-cell sheet instead.
TEST(InkSheet, IsToldFromAFixedCellSheet) {
  const struct {
    std::string text;
    bool inkSheet;
  } cases[] = {
      {kExampleSheet, true},
      {"; comment\n\nfont\npixel-size 1\n", true},
      {Lines({"'A'", ".###.", "#...#"}), false},
      {Lines({"; font of digits", "0x30", "#####"}), false},
      {" font F\n", false},
      {"\tfont F\n", false},
      {"fontF\n", false},
      {"", false},
  };
  for (const auto& sheet : cases) EXPECT_EQ(IsInkSheet(sheet.text), sheet.inkSheet) << sheet.text;
}

// A fixed-cell sheet is a font of glyphs of their own widths where every
// glyph is the cell, standing on the baseline under the cell.
TEST(FontSource, ReadsFixedCellSheetsAsGlyphsOfTheCellsWidth) {
  // The cell is read from the first glyph. Its row count becomes the pixel size and the ascent,
  // with no descent, and its width becomes the width and advance of every glyph, whose bottom row
  // stands on the baseline.
  const struct {
    std::string text;
    int rows, columns;
  } cases[] = {
      {Lines({"; two", "",     "'A'",   ".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#", ".....",
              "",      "0x42", "####.", "#...#", "####.", "#...#", "#...#", "#...#", "####.", "....."}),
       8, 5},
      {"'A'\n" + Lines(std::vector<std::string>(15, "#......#")) + "########\n", 16, 8},
      // Any cell: its rows up to the blank line, comments aside, and their width.
      {Lines({"'A'", "; the top", "#.#", ".#.", "", "'B'", "##.", "; the middle", "#.#"}), 2, 3},
      {"'A'\n" + Lines(std::vector<std::string>(64, std::string(64, '#'))), 64, 64},
  };
  for (const auto& sheet : cases) {
    const InkFontResult result = ReadFontSource(sheet.text, {});
    ASSERT_TRUE(result.font) << result.message;
    const InkFont& font = *result.font;
    EXPECT_EQ(font.pixelSize, sheet.rows);
    EXPECT_EQ(font.ascent, sheet.rows);
    EXPECT_EQ(font.descent, 0);
    ASSERT_FALSE(font.glyphs.empty());
    EXPECT_EQ(font.glyphs[0].code, 'A');
    for (const InkGlyph& glyph : font.glyphs) {
      EXPECT_EQ(glyph.width, sheet.columns);
      EXPECT_EQ(glyph.height, sheet.rows);
      EXPECT_EQ(glyph.advance, sheet.columns);
      EXPECT_EQ(glyph.BaselineRow(), sheet.rows - 1);
    }
    // The rows stay as they were drawn.
    std::string firstRows;
    // Rebuilding the first glyph's rows top to bottom and finding them in the text shows they were
    // kept in drawn order.
    for (int row = 0; row < sheet.rows; ++row) {
      for (int column = 0; column < sheet.columns; ++column)
        firstRows += font.glyphs[0].IsBlack(column, row) ? '#' : '.';
      firstRows += '\n';
    }
    EXPECT_NE(sheet.text.find(firstRows), std::string::npos);
  }
  // Each side must be 1 to 64, and every later glyph must match the first cell: a narrower row
  // fails at that row, and a shorter glyph fails at the line that ends it.
  const struct {
    std::string text;
    std::string message;
  } refused[] = {
      {Lines({"'A'", std::string(65, '#')}), "line 2: a fixed-cell sheet's cells are 1 to 64 rows of 1 to 64 cells"},
      {"'A'\n" + Lines(std::vector<std::string>(65, "#")),
       "line 66: a fixed-cell sheet's cells are 1 to 64 rows of 1 to 64 cells"},
      {Lines({"'A'"}), "line 2: a fixed-cell sheet's cells are 1 to 64 rows of 1 to 64 cells"},
      {Lines({"'A'", "#####", "", "'B'", "####"}), "line 5: row has 4 cells, not 5"},
      {Lines({"'A'", "##", "##", "", "'B'", "##"}), "line 7: glyph 0x42 'B' ends after 1 rows, not 2"},
  };
  for (const auto& sheet : refused) {
    const InkFontResult result = ReadFontSource(sheet.text, {});
    EXPECT_FALSE(result.font);
    EXPECT_EQ(result.failure, FontFailure::Malformed);
    EXPECT_EQ(result.message, sheet.message);
  }
}

// The words that tell a C font may stand in a sheet's name or a BDF's
// comment: a sheet is told by its first line, a BDF by its keyword, first.
TEST(FontSource, TellsSheetsAndFontFilesBeforeCFonts) {
  const std::string bdf = Lines({"STARTFONT 2.1", "COMMENT U8G2_FONT_SECTION GFXfont GFXglyph", "FONT x",
                                 "SIZE 8 75 75", "FONTBOUNDINGBOX 1 1 0 0", "STARTPROPERTIES 2", "FONT_ASCENT 1",
                                 "FONT_DESCENT 0", "ENDPROPERTIES", "CHARS 1", "STARTCHAR A", "ENCODING 65",
                                 "SWIDTH 500 0", "DWIDTH 1 0", "BBX 1 1 0 0", "BITMAP", "80", "ENDCHAR", "ENDFONT"});
  for (const auto& [label, bytes] :
       {std::pair{"sheet named like u8g2",
                  "font U8G2_FONT_SECTION\npixel-size 8\nascent 1\ndescent 0\n\n'A' advance 1\n# _\n"},
        std::pair{"sheet named like GFX",
                  "font GFXfont GFXglyph\npixel-size 8\nascent 1\ndescent 0\n\n'A' advance 1\n# _\n"},
        std::pair{"BDF with both in a comment", bdf.c_str()}}) {
    const InkFontResult result = ReadFontSource(bytes, {});
    ASSERT_TRUE(result.font) << label << ": " << result.message;
    ASSERT_EQ(result.font->glyphs.size(), 1u) << label;
    EXPECT_EQ(result.font->glyphs[0].code, 0x41u) << label;
  }
}

TEST(FontSource, TellsFontsReadOnlyAtAPixelSize) {
  using namespace std::string_view_literals;
  // Three openings read as scalable and the rest do not, and the three bytes that begin the first
  // opening are too short to count.
  for (const auto& [bytes, scalable] : {std::pair{"\x00\x01\x00\x00\x00\x0F"sv, true},
                                        {"OTTO\x00\x0B"sv, true},
                                        {"ttcf"sv, true},
                                        {"STARTFONT 2.1\n"sv, false},
                                        {"\x01\x66\x63\x70"sv, false},
                                        {"\x00\x01\x00"sv, false},
                                        {"font Small\n"sv, false}}) {
    EXPECT_EQ(IsScalableFont(bytes), scalable) << bytes;
  }
}

TEST(FontSource, TellsSheetsFromFontFiles) {
  using namespace std::string_view_literals;
  // After any byte-order mark, a sheet is told by its first line that is not a comment, whether a
  // header or a code line, so a text of only comments is not a sheet.
  for (const auto& [bytes, sheet] : {std::pair{"font Small\npixel-size 4\n"sv, true},
                                     {"; cells\n\n'A'\n#.\n"sv, true},
                                     {"\xEF\xBB\xBF"
                                      "0x41\n"sv,
                                      true},
                                     {"STARTFONT 2.1\n"sv, false},
                                     {"\x01\x66\x63\x70"sv, false},
                                     {"; only a comment\n"sv, false}}) {
    EXPECT_EQ(IsFontSheet(bytes), sheet) << bytes;
  }
}

}  // namespace
}  // namespace glyphwright

/*
 * Tests drawing text onto a canvas with a small hand-built font, trimming a font to the characters
 * asked for before export, and the list of export formats. Each render case gives the text, the
 * expected canvas rows, the missing characters, whether anything passed the right edge, and where
 * the pen ended; the canvas size comes from the expected rows. Export cases compare the kept
 * codes, the name or the refusal message with what FontToExport returns. The format test compares
 * each format's bytes with its own writer's output.
 */
#include "text_render.h"

#include <gtest/gtest.h>

#include "font_export.h"
#include "font_test_support.h"
#include "gfx_font.h"
#include "ink_sheet.h"
#include "u8g2_font.h"

namespace glyphwright {
namespace {

using testing::InkGlyphOf;

// Three rows above the baseline and one below: 'A' stands on it, 'g' hangs
// below it, '.' starts a column after the pen, the degree sign floats.
InkFont SmallFont() {
  InkFont font;
  font.name = "Small";
  font.pixelSize = 4;
  font.ascent = 3;
  font.descent = 1;
  font.lineHeight = 4;
  // The arguments are code, advance, x offset, y offset, then the rows from the top. With the
  // baseline row at 3, a y offset of 0 puts the bottom ink row at row 2, and 'g' at -1 reaches row
  // 3.
  font.glyphs = {
      InkGlyphOf(' ', 2, 0, 0, {}),
      InkGlyphOf('.', 3, 1, 0, {"#"}),
      InkGlyphOf('A', 4, 0, 0, {".#.", "#.#", "###"}),
      InkGlyphOf('g', 3, 0, -1, {"##", ".#", "#."}),
      InkGlyphOf(0xB0, 3, 0, 1, {"##", "##"}),
  };
  return font;
}

struct RenderCase {
  const char* label;
  std::string text;
  // penEnd may pass the canvas width, as in "pen past the edge".
  std::vector<std::string> canvas;  // its rows, '#' black; four rows
  std::vector<MissingPlace> missing;
  bool overflows = false;
  int penEnd = 0;
};

// Spells the canvas out as '#' and '.' strings, one for each row, so it compares directly with a
// case's rows.
std::vector<std::string> RowsOf(const TextCanvas& canvas) {
  std::vector<std::string> rows(static_cast<std::size_t>(canvas.height), std::string());
  for (int row = 0; row < canvas.height; ++row) {
    for (int column = 0; column < canvas.width; ++column) {
      rows[static_cast<std::size_t>(row)] += canvas.IsBlack(column, row) ? '#' : '.';
    }
  }
  return rows;
}

class TextRender : public ::testing::TestWithParam<RenderCase> {};

TEST_P(TextRender, PlacesEachGlyphAgainstThePenAndTheBaseline) {
  const RenderCase& entry = GetParam();
  // The width is taken from the first row, so every row of a case must be that long.
  const int width = static_cast<int>(entry.canvas.front().size());
  const auto canvas = RenderText(entry.text, SmallFont(), width, static_cast<int>(entry.canvas.size()));
  ASSERT_TRUE(canvas);
  EXPECT_EQ(RowsOf(*canvas), entry.canvas);
  EXPECT_EQ(canvas->baselineRow, 3);
  EXPECT_EQ(canvas->missing, entry.missing);
  EXPECT_EQ(canvas->overflows, entry.overflows);
  EXPECT_EQ(canvas->penEnd, entry.penEnd);
}

// In "offsets and UTF-8" the pen goes 0, 3, 6, 8, 12: '.' inks column 1, the two-byte degree sign
// inks columns 3 and 4 in rows 0 and 1, the space only advances, and 'A' lands at column 8. Each
// missing character, including an invalid byte read as 0xFFFD, is recorded with its pen column and
// moves the pen 2: in "missing" the second 'A' starts at 4 + 2 = 6. "cut at the edge" loses the
// third 'A''s last column at width 10; in "pen past the edge" no ink is lost, yet the space takes
// the pen to 6 on a width of 4, which still counts as overflow.
INSTANTIATE_TEST_SUITE_P(
    Lines, TextRender,
    ::testing::Values(
        RenderCase{"one", "A", {".#....", "#.#...", "###...", "......"}, {}, false, 4},
        RenderCase{"descender", "Ag", {".#......", "#.#.##..", "###..#..", "....#..."}, {}, false, 7},
        RenderCase{"offsets and UTF-8",
                   ".\xC2\xB0 A",
                   {"...##....#..", "...##...#.#.", ".#......###.", "............"},
                   {},
                   false,
                   12},
        RenderCase{
            "missing", "A?A", {".#.....#..", "#.#...#.#.", "###...###.", ".........."}, {{'?', 4, 2}}, false, 10},
        RenderCase{"cut at the edge", "AAA", {".#...#...#", "#.#.#.#.#.", "###.###.##", ".........."}, {}, true, 12},
        RenderCase{"pen past the edge", "A ", {".#..", "#.#.", "###.", "...."}, {}, true, 6},
        RenderCase{"no UTF-8",
                   "\xFF"
                   "A",
                   {"...#..", "..#.#.", "..###.", "......"},
                   {{0xFFFD, 0, 2}},
                   false,
                   6},
        RenderCase{"empty", "", {"..", "..", "..", ".."}, {}, false, 0}),
    [](const ::testing::TestParamInfo<RenderCase>& param) {
      // Labels become test names, so anything but letters and digits turns into '_'.
      std::string name = param.param.label;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(TextRenderBounds, RefusesCanvasesOfNoSizeOrTooLarge) {
  // Zero and negative sides are refused, as are a width one past kMostCanvasSide and a height of
  // 4097.
  for (const auto& [width, height] : {std::pair{0, 8}, {8, 0}, {-1, 8}, {kMostCanvasSide + 1, 8}, {8, 4097}}) {
    EXPECT_FALSE(RenderText("A", SmallFont(), width, height)) << width << "x" << height;
  }
  // The largest accepted width still renders, even on a single row.
  EXPECT_TRUE(RenderText("A", SmallFont(), kMostCanvasSide, 1));
}

struct ExportCase {
  const char* label;
  FontExportChoice choice;
  std::vector<std::uint32_t> codes;  // of the font made, when there is one
  std::string name;
  std::string problem;
};

TEST(FontToExport, KeepsTheCharactersAskedForOrRefusesAsFontExportDoes) {
  // The choice is a new name, or nullopt to keep the font's, and a code list, where an empty list
  // keeps every glyph. Kept glyphs come in the font's order, whatever order the list gives. A
  // refusal names at most sixteen lacked codes and counts the rest: 33 - 16 = 17.
  const std::vector<ExportCase> cases = {
      {"everything", {std::nullopt, ""}, {' ', '.', 'A', 'g', 0xB0}, "Small", ""},
      {"some, renamed", {"Tiny", "'A',0x2E,0x20"}, {' ', '.', 'A'}, "Tiny", ""},
      {"lacks", {std::nullopt, "65-67"}, {}, "", "the font lacks 2 characters: 0x42 'B', 0x43 'C'"},
      {"no list", {std::nullopt, "A"}, {}, "", "the characters 'A': 'A' is not a code (65, 0x41, U+0041 or 'A')"},
      {"many lacked",
       {std::nullopt, "0x100-0x120"},
       {},
       "",
       "the font lacks 33 characters: 0x100, 0x101, 0x102, 0x103, 0x104, 0x105, 0x106, 0x107, 0x108, 0x109, 0x10A, "
       "0x10B, 0x10C, 0x10D, 0x10E, 0x10F and 17 more"},
  };
  for (const ExportCase& entry : cases) {
    SCOPED_TRACE(entry.label);
    const InkFontResult result = FontToExport(SmallFont(), entry.choice);
    EXPECT_EQ(result.message, entry.problem);
    if (!entry.problem.empty()) {
      EXPECT_FALSE(result.font);
      continue;
    }
    ASSERT_TRUE(result.font);
    std::vector<std::uint32_t> codes;
    for (const InkGlyph& glyph : result.font->glyphs) codes.push_back(glyph.code);
    EXPECT_EQ(codes, entry.codes);
    EXPECT_EQ(result.font->name, entry.name);
  }
}

TEST(FontToExport, RefusesAFontWithoutGlyphs) {
  InkFont empty = SmallFont();
  empty.glyphs.clear();
  EXPECT_EQ(FontToExport(empty, {}).message, "no glyph to write");
}

// Each format the window offers writes the font as its own writer does;
// a library's C font is named after the font, and refuses what its fields
// cannot hold with the writer's reason.
TEST(FontExportFormats, OfferEveryFormatOfFontExport) {
  const auto formats = FontExportFormats();
  std::vector<std::string_view> names;
  for (const FontFormat* format : formats) names.push_back(format->name);
  // The tests that follow index formats by this order.
  EXPECT_EQ(names, (std::vector<std::string_view>{"sheet", "bdf", "u8g2", "adafruit-gfx"}));
  const FontBytes sheet = ExportBytes(*formats[0], SmallFont());
  EXPECT_TRUE(sheet.problem.empty());
  // The sheet format must read back equal to the font it wrote.
  EXPECT_EQ(ReadInkSheet(sheet.bytes).font, SmallFont());
  const FontBytes bdf = ExportBytes(*formats[1], SmallFont());
  EXPECT_TRUE(bdf.bytes.starts_with("STARTFONT 2.1\n")) << bdf.bytes;
  EXPECT_TRUE(bdf.bytes.ends_with("ENDFONT\n"));
  const FontBytes u8g2 = ExportBytes(*formats[2], SmallFont());
  EXPECT_TRUE(u8g2.problem.empty()) << u8g2.problem;
  EXPECT_EQ(u8g2.bytes, *WriteU8g2Font(SmallFont(), "Small").text);
  const FontBytes gfx = ExportBytes(*formats[3], SmallFont());
  EXPECT_TRUE(gfx.problem.empty()) << gfx.problem;
  EXPECT_EQ(gfx.bytes, *WriteGfxFont(SmallFont(), "Small").text);
  InkFont beyond = SmallFont();
  beyond.name = "static";  // a keyword: the arrays are named "font"
  // A code of 0x10000 makes the Adafruit GFX writer refuse. Its message must match the one that
  // writer gives for the name "font".
  beyond.glyphs.push_back(InkGlyphOf(0x10000, 3, 0, 0, {"#"}));
  const FontBytes refused = ExportBytes(*formats[3], beyond);
  EXPECT_TRUE(refused.bytes.empty());
  EXPECT_EQ(refused.problem, WriteGfxFont(beyond, "font").message);
  EXPECT_FALSE(refused.problem.empty());
}

}  // namespace
}  // namespace glyphwright

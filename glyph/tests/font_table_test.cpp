#include "font_table.h"

#include <gtest/gtest.h>

#include <random>

#include "font_table_reader.h"
#include "font_test_support.h"

namespace glyphwright {
namespace {

using testing::DrawingOfGlyph;
using testing::GlyphOf;
using Drawing = testing::Drawing;

using testing::kBell;
using testing::RandomFont;

TEST(BuildFontTable, HandWrittenTables) {
  TableForm rowsForm{"lcd", "uint8_t", "PROGMEM", ByteLayout::Rows, kLf};
  TableForm bigForm{"big", "unsigned char", "", ByteLayout::Columns, kLf};
  const struct {
    GlyphFont font;
    TableForm form;
    std::string text;
  } cases[] = {
      // A gap at 'B' is filled with a blank glyph.
      {{GlyphSize::Size8x5, {GlyphOf('A', testing::kExample8x5), GlyphOf('C', testing::kFull8x5)}},
       {},
       "#define font_FIRST 0x41\r\n"
       "#define font_COUNT 3\r\n"
       "static const char font [3][5] = {\r\n"
       "  { 0x01, 0x18, 0x80, 0xAA, 0xFF }, /* 0x41 'A' */\r\n"
       "  { 0x00, 0x00, 0x00, 0x00, 0x00 }, /* 0x42 'B' */\r\n"
       "  { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }  /* 0x43 'C' */\r\n"
       "};\r\n"},
      {{GlyphSize::Size8x5, {GlyphOf(0, kBell), GlyphOf(1, testing::kFull8x5)}},
       rowsForm,
       "#include <stdint.h>\n"
       "#define lcd_FIRST 0x00\n"
       "#define lcd_COUNT 2\n"
       "static const uint8_t lcd [2][8] PROGMEM = {\n"
       "  { 0x04, 0x0E, 0x0E, 0x0E, 0x1F, 0x00, 0x04, 0x00 }, /* 0x00 */\n"
       "  { 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F }  /* 0x01 */\n"
       "};\n"},
      {{GlyphSize::Size16x8, {GlyphOf('\\', testing::kExample16x8)}},
       bigForm,
       "#define big_FIRST 0x5C\n"
       "#define big_COUNT 1\n"
       "static const unsigned char big [1][8][2] = {\n"
       "  { {0x01, 0x80}, {0x80, 0x01}, {0x00, 0x00}, {0x00, 0x14}, {0x00, 0x00}, {0x04, 0x2A}, {0x00, 0x00}, "
       "{0xFF, 0xFF} }  /* 0x5C '\\\\' */\n"
       "};\n"},
  };
  for (const auto& c : cases) {
    const TableText table = BuildFontTable(c.font, c.form);
    ASSERT_TRUE(table.text) << table.message;
    EXPECT_EQ(*table.text, c.text);
  }
}

TEST(BuildFontTable, RefusesNoGlyphAndTablesOverTheLimit) {
  EXPECT_EQ(BuildFontTable(GlyphFont{GlyphSize::Size8x5, {}}, {}).message, "the font holds no glyph");
  const GlyphFont widest{GlyphSize::Size8x5, {GlyphOf(0x20, kBell), GlyphOf(0x20 + kMostTableGlyphs - 1, kBell)}};
  EXPECT_TRUE(BuildFontTable(widest, {}).text);
  const GlyphFont tooWide{GlyphSize::Size8x5, {GlyphOf(0x20, kBell), GlyphOf(0x20 + kMostTableGlyphs, kBell)}};
  const TableText refused = BuildFontTable(tooWide, {});
  EXPECT_FALSE(refused.text);
  EXPECT_EQ(refused.failure, FontFailure::Unsuitable);
  EXPECT_EQ(refused.message, "codes 0x20 to 0x10020 make a table of 65537 glyphs, more than 65536");
}

TEST(ReadFontTable, AcceptsTheFormsOfCTables) {
  const std::uint32_t kNoFirst = ~std::uint32_t{0};
  const struct {
    std::string label;
    std::string text;
    GlyphSize size;
    ByteLayout layout;
    std::uint32_t firstCode;
    std::uint32_t expectedFirst;
    std::vector<Drawing> glyphs;
  } cases[] = {
      {"flat hexadecimal",
       "const unsigned char f[] = { 0x01, 0x18, 0x80, 0xAA, 0xFF, 0xff,0xff,0xff,0xff,0xff };",
       GlyphSize::Size8x5,
       ByteLayout::Columns,
       kNoFirst,
       0,
       {testing::kExample8x5, testing::kFull8x5}},
      {"nested decimal, comments, trailing commas, the first code defined",
       "#include <stdint.h>\n#define f_FIRST 65 /* 'A' */\n// a font\nconst uint8_t f[2][5] PROGMEM = {\n"
       "  {1, 24, 128, 170, 255}, /* A } */\n  {255, 255, 255, 255, 255,},\n};\n",
       GlyphSize::Size8x5,
       ByteLayout::Columns,
       kNoFirst,
       65,
       {testing::kExample8x5, testing::kFull8x5}},
      {"binary, octal, suffixes and Arduino's binary macros",
       "char f[] = {{0b1, 0B00011000, 0200, 0xAAu, B11111111}};",
       GlyphSize::Size8x5,
       ByteLayout::Columns,
       kNoFirst,
       0,
       {testing::kExample8x5}},
      {"the first code as a character constant",
       "#define f_FIRST 'A'\nchar f[] = {{1,24,128,170,255}};",
       GlyphSize::Size8x5,
       ByteLayout::Columns,
       kNoFirst,
       65,
       {testing::kExample8x5}},
      {"the first code in parentheses",
       "#define f_FIRST (48)\nchar f[] = {{1,24,128,170,255}};",
       GlyphSize::Size8x5,
       ByteLayout::Columns,
       kNoFirst,
       48,
       {testing::kExample8x5}},
      {"the given first code wins",
       "#define f_FIRST 65\nchar f[] = {{1,24,128,170,255}};",
       GlyphSize::Size8x5,
       ByteLayout::Columns,
       0x30,
       0x30,
       {testing::kExample8x5}},
      {"braces in a string, a define of another table and a continued directive",
       "#define g_FIRST 9\n#define BRACES \\\n  { 1, 2 }\nconst char *title = \"{ 1 }\";\n"
       "char f[] = {1,24,128,170,255};",
       GlyphSize::Size8x5,
       ByteLayout::Columns,
       kNoFirst,
       0,
       {testing::kExample8x5}},
      {"16x8 in column pairs",
       "char f[][8][2] = { " + testing::kExample16x8Text + "};",
       GlyphSize::Size16x8,
       ByteLayout::Columns,
       kNoFirst,
       0,
       {testing::kExample16x8}},
      {"16x8 flat within its glyph",
       "char f[][16] = { {1,128,128,1,0,0,0,0x14,0,0,4,0x2A,0,0,255,255} };",
       GlyphSize::Size16x8,
       ByteLayout::Columns,
       kNoFirst,
       0,
       {testing::kExample16x8}},
      {"16x8 all flat",
       "char f[] = { 1,128,128,1,0,0,0,0x14,0,0,4,0x2A,0,0,255,255 };",
       GlyphSize::Size16x8,
       ByteLayout::Columns,
       kNoFirst,
       0,
       {testing::kExample16x8}},
      {"rows",
       "uint8_t bell[8] = { B00100, B01110, B01110, B01110, B11111, B00000, B00100, B00000 };",
       GlyphSize::Size8x5,
       ByteLayout::Rows,
       kNoFirst,
       0,
       {kBell}},
  };
  for (const auto& c : cases) {
    const auto first = c.firstCode == kNoFirst ? std::nullopt : std::optional(c.firstCode);
    const FontResult result = ReadFontTable(c.text, c.size, c.layout, first);
    ASSERT_TRUE(result.font) << c.label << ": " << result.message;
    ASSERT_EQ(result.font->glyphs.size(), c.glyphs.size()) << c.label;
    for (std::size_t index = 0; index < c.glyphs.size(); ++index) {
      EXPECT_EQ(result.font->glyphs[index].code, c.expectedFirst + index) << c.label;
      EXPECT_EQ(DrawingOfGlyph(result.font->glyphs[index], c.size), c.glyphs[index]) << c.label;
    }
  }
}

TEST(ReadFontTable, ProblemsNameTheirPlaceAndGlyph) {
  const auto columns8x5 = [](std::string text) {
    return std::make_tuple(text, GlyphSize::Size8x5, ByteLayout::Columns);
  };
  const auto rows8x5 = [](std::string text) { return std::make_tuple(text, GlyphSize::Size8x5, ByteLayout::Rows); };
  const auto columns16x8 = [](std::string text) {
    return std::make_tuple(text, GlyphSize::Size16x8, ByteLayout::Columns);
  };
  const std::string pair = "{1,2},";
  // The brace of depth d stands in column 4 + d.
  const auto nested = [](std::size_t depth) {
    return "f[]=" + std::string(depth, '{') + "1" + std::string(depth, '}') + ";";
  };
  const struct {
    std::tuple<std::string, GlyphSize, ByteLayout> input;
    FontFailure failure;
    std::string message;
  } cases[] = {
      {columns8x5("char f[] = { 0x01, 0x18, 0x80, 0xAA };"), FontFailure::Malformed,
       "line 1, column 37: the table ends inside glyph 0 (0x00), after 4 of its 5 bytes"},
      {columns8x5("char f[] = { {1,2,3,4,5}, {1,2,3,4,5,6} };"), FontFailure::Malformed,
       "line 1, column 38: glyph 1 (0x01) has more than 5 bytes"},
      {columns8x5("char f[] = { {1,2,3,4} };"), FontFailure::Malformed,
       "line 1, column 22: glyph 0 (0x00) has 4 bytes, not 5"},
      {columns8x5("char f[] = { 1, 2, 256, 4, 5 };"), FontFailure::Malformed,
       "line 1, column 20: glyph 0 (0x00), byte 3: the value 256 does not fit in a byte"},
      {rows8x5("char f[] = { 1, 2, 0x20 };"), FontFailure::Malformed,
       "line 1, column 20: glyph 0 (0x00), byte 3: '0x20' is more than 31, the largest row of 5 cells"},
      {columns8x5("char f[] = { 1, 2, 08 };"), FontFailure::Malformed,
       "line 1, column 20: glyph 0 (0x00), byte 3: '08' is not an integer literal"},
      {columns8x5("char f[] = { 1, 2, -3 };"), FontFailure::Malformed,
       "line 1, column 20: glyph 0 (0x00), byte 3: cannot read '-' as a byte value"},
      {columns8x5("char f[] = { 1 2 };"), FontFailure::Malformed, "line 1, column 16: expected ',' or '}', not '2'"},
      {columns8x5("char f[] = { 1, /* 2 };"), FontFailure::Malformed, "line 1, column 17: the comment is never closed"},
      {columns8x5("char f[] = 1;"), FontFailure::Malformed, "line 1, column 14: no table: the text holds no '{'"},
      {columns8x5("char f[] = {\n  {1,2,3,4,5},\n"), FontFailure::Malformed,
       "line 1, column 12: the brace is never closed"},
      {columns8x5("char f[] = { 1, {2} };"), FontFailure::Malformed,
       "line 1, column 17: glyph 0 (0x00), byte 2: expected a byte, found '{'"},
      {columns16x8("char f[] = { { {1,2}, {3,4,5} } };"), FontFailure::Malformed,
       "line 1, column 28: glyph 0 (0x00), column 2 has more than 2 bytes"},
      {columns16x8("char f[] = { { {1,2}, {3} } };"), FontFailure::Malformed,
       "line 1, column 25: glyph 0 (0x00), column 2 has 1 byte, not 2"},
      {columns16x8("char f[] = { { " + pair + pair + pair + pair + pair + pair + pair + " } };"),
       FontFailure::Malformed, "line 1, column 59: glyph 0 (0x00) has 14 bytes, not 16"},
      {columns16x8("char f[] = { {" + pair + pair + pair + pair + pair + pair + pair + pair + "{1,2}} };"),
       FontFailure::Malformed, "line 1, column 63: glyph 0 (0x00) has more than 8 columns"},
      {columns8x5("#define f_FIRST first\nchar f[] = {1,2,3,4,5};"), FontFailure::Malformed,
       "line 1, column 1: f_FIRST is 'first', not a character code"},
      {columns8x5("#define f_FIRST 0x10FFFF\nchar f[] = { 1,2,3,4,5, 1,2,3,4,5 };"), FontFailure::Unsuitable,
       "line 2, column 33: glyph 1 would have code 0x110000, beyond 0x10FFFF"},
      {columns8x5("char f[] = {};"), FontFailure::Unsuitable, "the table holds no glyph"},
      {columns8x5(nested(257)), FontFailure::Malformed,
       "line 1, column 7: glyph 0 (0x00), byte 1: expected a byte, found '{'"},
      {columns16x8(nested(100000)), FontFailure::Malformed,
       "line 1, column 8: glyph 0 (0x00), byte 1: expected a byte, found '{'"},
  };
  for (const auto& c : cases) {
    const auto& [text, size, layout] = c.input;
    const FontResult result = ReadFontTable(text, size, layout);
    EXPECT_FALSE(result.font) << text;
    EXPECT_EQ(result.failure, c.failure) << text;
    EXPECT_EQ(result.message, c.message) << text;
  }
}

struct Shape {
  GlyphSize size;
  ByteLayout layout;
};
const Shape kShapes[] = {{GlyphSize::Size8x5, ByteLayout::Columns},
                         {GlyphSize::Size8x5, ByteLayout::Rows},
                         {GlyphSize::Size16x8, ByteLayout::Columns}};

TEST(FontTable, ContiguousFontsComeBackFromTheirTable) {
  std::mt19937 random(11);
  for (const Shape& shape : kShapes) {
    for (const std::string_view lineEnd : {kCrLf, kLf}) {
      const GlyphFont font = RandomFont(shape.size, 0x20, 95, 1, random);
      const TableForm form{"ascii", "uint8_t", "PROGMEM", shape.layout, lineEnd};
      const TableText table = BuildFontTable(font, form);
      ASSERT_TRUE(table.text);
      const FontResult again = ReadFontTable(*table.text, shape.size, shape.layout);
      ASSERT_TRUE(again.font) << again.message;
      EXPECT_EQ(*again.font, font);
    }
  }
}

TEST(FontTable, AFontWithGapsComesBackWithBlankGlyphsThatMakeTheSameTable) {
  std::mt19937 random(12);
  for (const Shape& shape : kShapes) {
    const GlyphFont font = RandomFont(shape.size, 0x400, 40, 9, random);
    const TableForm form{"cyrillic", "char", "", shape.layout, kCrLf};
    const TableText table = BuildFontTable(font, form);
    const FontResult again = ReadFontTable(*table.text, shape.size, shape.layout);
    ASSERT_TRUE(again.font) << again.message;
    EXPECT_EQ(again.font->glyphs.size(), font.glyphs.back().code - font.glyphs.front().code + 1);
    EXPECT_EQ(BuildFontTable(*again.font, form).text, table.text);
  }
}

}  // namespace
}  // namespace glyphwright

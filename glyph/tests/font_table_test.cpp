/*
 * Tests that BuildFontTable writes a GlyphFont as C source text and that ReadFontTable parses such
 * text back into a font. Hand-written cases fix the exact output of the dense form, where FIRST
 * and COUNT defines are emitted and blank glyphs fill gaps, and of the sparse form, where an
 * f_ranges array and an f_index lookup are emitted. They also fix the byte order of each
 * CellLayout and the exact failure kind and "line, column" message for bad input. Round-trip tests
 * build random fonts over the shapes in kShapes, write them, read them back and compare, so the
 * writer and reader must agree on every layout and line end.
 */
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

// A default TableForm, as the first expected text shows, names the table "font", uses char, adds
// no attribute, lays bytes out column by column and ends lines with CRLF. The last glyph row has
// two spaces where the others have a comma, so the comments line up.
TEST(BuildFontTable, HandWrittenTables) {
  // The fields are the name, the element type, the text placed after the array dimensions, the
  // layout and the line end. A uint8_t type brings an #include <stdint.h> line. In Rows an 8x5
  // glyph is 8 bytes, one per row.
  TableForm rowsForm{"lcd", "uint8_t", "PROGMEM", CellLayout::Rows, kLf};
  // In ColumnOrder a 16x8 glyph becomes [8][2]: 8 columns of two bytes each, the top band first.
  // An empty attribute leaves nothing between the dimensions and the "=".
  TableForm bigForm{"big", "unsigned char", "", CellLayout::ColumnOrder, kLf};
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
  // Whole texts are compared. The trailing comment shows a quoted character only for printable
  // codes, so 0x00 and 0x01 have none, and a backslash is written escaped.
  for (const auto& c : cases) {
    const FontText table = BuildFontTable(c.font, c.form);
    ASSERT_TRUE(table.text) << table.message;
    EXPECT_EQ(*table.text, c.text);
  }
}

// A cell of any size, its bytes worked out by hand: an L of 10 rows by 6
// columns, and the 16x8 example band after band.
const Drawing kTallL = {"#.....", "#.....", "#.....", "#.....", "#.....",
                        "#.....", "#.....", "#.....", "#.....", "######"};

// Only a substring is searched, so these cases pin the declaration and the glyph row and ignore
// the defines. The 10x6 L in ColumnOrder works out as follows: its first column is black in all 10
// rows, giving 0xFF for rows 0–7 with the top row in bit 0, then 0x03 for rows 8–9. Every other
// column is black only in row 9, giving 0x00 and then 0x02.
TEST(BuildFontTable, AnyCellInEachLayout) {
  const struct {
    GlyphFont font;
    CellLayout layout;
    std::string text;
  } cases[] = {
      {{{10, 6}, {GlyphOf('L', kTallL)}},
       CellLayout::ColumnOrder,
       "static const char f [1][6][2] = {\n"
       "  { {0xFF, 0x03}, {0x00, 0x02}, {0x00, 0x02}, {0x00, 0x02}, {0x00, 0x02}, {0x00, 0x02} }  /* 0x4C 'L' */\n"},
      {{{10, 6}, {GlyphOf('L', kTallL)}},
       CellLayout::Columns,
       "static const char f [1][12] = {\n"
       "  { 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x02, 0x02, 0x02, 0x02, 0x02 }  /* 0x4C 'L' */\n"},
      {{{10, 6}, {GlyphOf('L', kTallL)}},
       CellLayout::Rows,
       "static const char f [1][10] = {\n"
       "  { 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x3F }  /* 0x4C 'L' */\n"},
      {{GlyphSize::Size16x8, {GlyphOf('A', testing::kExample16x8)}},
       CellLayout::Columns,
       "static const char f [1][16] = {\n"
       "  { 0x01, 0x80, 0x00, 0x00, 0x00, 0x04, 0x00, 0xFF, 0x80, 0x01, 0x00, 0x14, 0x00, 0x2A, 0x00, 0xFF }"
       "  /* 0x41 'A' */\n"},
      // A cell of 8 rows is one band: band after band is the column order.
      {{GlyphSize::Size8x5, {GlyphOf('A', testing::kExample8x5)}},
       CellLayout::Columns,
       "static const char f [1][5] = {\n"
       "  " +
           testing::kExample8x5Text + " /* 0x41 'A' */\n"},
  };
  // In Columns the same L becomes band after band: 0xFF and five 0x00 for rows 0–7, then 0x03 and
  // five 0x02. In Rows each row is one byte with the left cell in bit 5, so "#....." is 0x20 and
  // "######" is 0x3F.
  for (const auto& c : cases) {
    const FontText table = BuildFontTable(c.font, TableForm{"f", "char", "", c.layout, kLf});
    ASSERT_TRUE(table.text) << table.message;
    // The whole table is printed on failure, so a mismatch shows the full output.
    EXPECT_NE(table.text->find(c.text), std::string::npos) << *table.text;
  }
}

// The sixth TableForm field asks for the sparse form. It emits no FIRST define and no blank
// glyphs; glyphs are packed in code order, and each f_ranges row holds a first code, a count and
// the index of its first glyph. Traced for code 0x42: low 0 and high 2 give middle 1; 0x42 < 0xB0
// sets high to 1; middle 0 has 0x42 − 0x41 = 1 < 2, so the result is 0 + 1 = 1.
TEST(BuildFontTable, SparseTableListsTheGlyphsAndTheirRanges) {
  const GlyphFont font{
      GlyphSize::Size8x5,
      {GlyphOf('A', testing::kExample8x5), GlyphOf('B', testing::kFull8x5), GlyphOf(0xB0, testing::kBlank8x5)}};
  const FontText table = BuildFontTable(font, TableForm{"f", "uint8_t", "PROGMEM", CellLayout::ColumnOrder, kLf, true});
  ASSERT_TRUE(table.text) << table.message;
  EXPECT_EQ(*table.text,
            "#include <stdint.h>\n"
            "#define f_COUNT 3\n"
            "#define f_RANGE_COUNT 2\n"
            "static const uint8_t f [3][5] PROGMEM = {\n"
            "  { 0x01, 0x18, 0x80, 0xAA, 0xFF }, /* 0x41 'A' */\n"
            "  { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }, /* 0x42 'B' */\n"
            "  { 0x00, 0x00, 0x00, 0x00, 0x00 }  /* 0xB0 */\n"
            "};\n"
            "static const unsigned long f_ranges [2][3] = {\n"
            "  /* first code, count, index of the first */\n"
            "  { 0x41, 2, 0 },\n"
            "  { 0xB0, 1, 2 }\n"
            "};\n"
            "/* The index in f of the glyph of a code, or -1 where the font\n"
            "   lacks it: a binary search of f_ranges. */\n"
            "static inline long f_index(unsigned long code) {\n"
            "  unsigned long low = 0, high = f_RANGE_COUNT;\n"
            "  while (low < high) {\n"
            "    unsigned long middle = low + (high - low) / 2;\n"
            "    if (code < f_ranges[middle][0]) high = middle;\n"
            "    else if (code - f_ranges[middle][0] >= f_ranges[middle][1]) low = middle + 1;\n"
            "    else return (long)(f_ranges[middle][2] + (code - f_ranges[middle][0]));\n"
            "  }\n"
            "  return -1;\n"
            "}\n");
}

// A 16x8 glyph in ColumnOrder is 16 bytes. A dense table over 0x20..0x4E00 holds every code in
// that span, and all but the two given glyphs are blank. The sparse figure is the two glyphs plus
// two ranges at 12 bytes each.
TEST(BuildFontTable, CountsTheBlanksOfADenseTable) {
  const GlyphFont font{GlyphSize::Size16x8,
                       {GlyphOf(0x20, testing::kExample16x8), GlyphOf(0x4E00, testing::kExample16x8)}};
  const TableBlanks blanks = BlanksOf(font, CellLayout::ColumnOrder);
  EXPECT_EQ(blanks.tableBytes, (0x4E00u - 0x20u + 1) * 16);
  EXPECT_EQ(blanks.blankBytes, (0x4E00u - 0x20u - 1) * 16);
  EXPECT_EQ(blanks.sparseBytes, 2u * 16 + 2 * 12);
}

// The limit counts the span of codes from first to last, not the number of glyphs given. Two
// glyphs kMostTableGlyphs − 1 codes apart pass, and one code further is refused.
TEST(BuildFontTable, RefusesNoGlyphAndTablesOverTheLimit) {
  // An empty font fails before the form is looked at; a default form is enough here.
  EXPECT_EQ(BuildFontTable(GlyphFont{GlyphSize::Size8x5, {}}, {}).message, "the font holds no glyph");
  const GlyphFont widest{GlyphSize::Size8x5, {GlyphOf(0x20, kBell), GlyphOf(0x20 + kMostTableGlyphs - 1, kBell)}};
  EXPECT_TRUE(BuildFontTable(widest, {}).text);
  const GlyphFont tooWide{GlyphSize::Size8x5, {GlyphOf(0x20, kBell), GlyphOf(0x20 + kMostTableGlyphs, kBell)}};
  const FontText refused = BuildFontTable(tooWide, {});
  EXPECT_FALSE(refused.text);
  EXPECT_EQ(refused.failure, FontFailure::Unsuitable);
  // Per the message, the limit is 65536 glyphs. 0x20 + 65536 is 0x10020, a span of 65537 codes.
  EXPECT_EQ(refused.message, "codes 0x20 to 0x10020 make a table of 65537 glyphs, more than 65536");
}

// Without a given first code, the codes start at f_FIRST when it is defined, and at 0 otherwise. A
// given first code wins over f_FIRST. Flat lists are cut into glyphs by the glyph size. A define
// for another name, a macro continued with a backslash and braces inside a string literal are all
// passed over before the table's '{'.
TEST(ReadFontTable, AcceptsTheFormsOfCTables) {
  // An all-ones value marks "no first code given". It is turned into std::nullopt below.
  const std::uint32_t kNoFirst = ~std::uint32_t{0};
  const struct {
    std::string label;
    std::string text;
    GlyphSize size;
    CellLayout layout;
    std::uint32_t firstCode;
    std::uint32_t expectedFirst;
    std::vector<Drawing> glyphs;
  } cases[] = {
      {"flat hexadecimal",
       "const unsigned char f[] = { 0x01, 0x18, 0x80, 0xAA, 0xFF, 0xff,0xff,0xff,0xff,0xff };",
       GlyphSize::Size8x5,
       CellLayout::ColumnOrder,
       kNoFirst,
       0,
       {testing::kExample8x5, testing::kFull8x5}},
      {"nested decimal, comments, trailing commas, the first code defined",
       "#include <stdint.h>\n#define f_FIRST 65 /* 'A' */\n// a font\nconst uint8_t f[2][5] PROGMEM = {\n"
       "  {1, 24, 128, 170, 255}, /* A } */\n  {255, 255, 255, 255, 255,},\n};\n",
       GlyphSize::Size8x5,
       CellLayout::ColumnOrder,
       kNoFirst,
       65,
       {testing::kExample8x5, testing::kFull8x5}},
      {"binary, octal, suffixes and Arduino's binary macros",
       "char f[] = {{0b1, 0B00011000, 0200, 0xAAu, B11111111}};",
       GlyphSize::Size8x5,
       CellLayout::ColumnOrder,
       kNoFirst,
       0,
       {testing::kExample8x5}},
      {"the first code as a character constant",
       "#define f_FIRST 'A'\nchar f[] = {{1,24,128,170,255}};",
       GlyphSize::Size8x5,
       CellLayout::ColumnOrder,
       kNoFirst,
       65,
       {testing::kExample8x5}},
      {"the first code in parentheses",
       "#define f_FIRST (48)\nchar f[] = {{1,24,128,170,255}};",
       GlyphSize::Size8x5,
       CellLayout::ColumnOrder,
       kNoFirst,
       48,
       {testing::kExample8x5}},
      {"the given first code wins",
       "#define f_FIRST 65\nchar f[] = {{1,24,128,170,255}};",
       GlyphSize::Size8x5,
       CellLayout::ColumnOrder,
       0x30,
       0x30,
       {testing::kExample8x5}},
      {"braces in a string, a define of another table and a continued directive",
       "#define g_FIRST 9\n#define BRACES \\\n  { 1, 2 }\nconst char *title = \"{ 1 }\";\n"
       "char f[] = {1,24,128,170,255};",
       GlyphSize::Size8x5,
       CellLayout::ColumnOrder,
       kNoFirst,
       0,
       {testing::kExample8x5}},
      {"16x8 in column pairs",
       "char f[][8][2] = { " + testing::kExample16x8Text + "};",
       GlyphSize::Size16x8,
       CellLayout::ColumnOrder,
       kNoFirst,
       0,
       {testing::kExample16x8}},
      {"16x8 flat within its glyph",
       "char f[][16] = { {1,128,128,1,0,0,0,0x14,0,0,4,0x2A,0,0,255,255} };",
       GlyphSize::Size16x8,
       CellLayout::ColumnOrder,
       kNoFirst,
       0,
       {testing::kExample16x8}},
      {"16x8 all flat",
       "char f[] = { 1,128,128,1,0,0,0,0x14,0,0,4,0x2A,0,0,255,255 };",
       GlyphSize::Size16x8,
       CellLayout::ColumnOrder,
       kNoFirst,
       0,
       {testing::kExample16x8}},
      {"rows",
       "uint8_t bell[8] = { B00100, B01110, B01110, B01110, B11111, B00000, B00100, B00000 };",
       GlyphSize::Size8x5,
       CellLayout::Rows,
       kNoFirst,
       0,
       {kBell}},
      {"16x8 band after band",
       "char f[][2][8] = { { {1,128,0,0,0,4,0,255}, {128,1,0,0x14,0,0x2A,0,255} } };",
       GlyphSize::Size16x8,
       CellLayout::Columns,
       kNoFirst,
       0,
       {testing::kExample16x8}},
      {"10x6 rows of 6 cells",
       "char l[] = { 32,32,32,32,32,32,32,32,32,63 };",
       {10, 6},
       CellLayout::Rows,
       kNoFirst,
       0,
       {kTallL}},
  };
  // The glyphs read must equal the expected drawings in count and order, with consecutive codes
  // from expectedFirst.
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

// Positions are 1-based line and column. Glyphs are named by index and hexadecimal code. For "char
// f[] = { 0x01, 0x18, 0x80, 0xAA };", column 37 is the closing brace, where the fifth byte of
// glyph 0 was still expected. A value that is too large is reported at the start of its literal.
// "08" fails as an octal literal, and "-3" fails at its sign.
TEST(ReadFontTable, ProblemsNameTheirPlaceAndGlyph) {
  // Each helper pairs the text with a size and a layout, so the loop below can unpack all three.
  const auto columns8x5 = [](std::string text) {
    return std::make_tuple(text, GlyphSize::Size8x5, CellLayout::ColumnOrder);
  };
  const auto rows8x5 = [](std::string text) { return std::make_tuple(text, GlyphSize::Size8x5, CellLayout::Rows); };
  const auto columns16x8 = [](std::string text) {
    return std::make_tuple(text, GlyphSize::Size16x8, CellLayout::ColumnOrder);
  };
  const auto bands16x8 = [](std::string text) {
    return std::make_tuple(text, GlyphSize::Size16x8, CellLayout::Columns);
  };
  // One column of a 16x8 ColumnOrder glyph, two bytes. Seven of them give 14 of the 16 bytes, and
  // nine give one column too many.
  const std::string pair = "{1,2},";
  // The brace of depth d stands in column 4 + d.
  const auto nested = [](std::size_t depth) {
    // At depth 257 for 8x5 and at depth 100000 for 16x8, the error falls on the first brace past
    // the shape's nesting. That is column 7 for 8x5 (table, glyph, then the stray brace) and
    // column 8 for 16x8, which adds a column level. So deep nesting is rejected at once.
    return "f[]=" + std::string(depth, '{') + "1" + std::string(depth, '}') + ";";
  };
  const struct {
    std::tuple<std::string, GlyphSize, CellLayout> input;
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
      {bands16x8("char f[] = { { {1,2,3,4,5,6,7,8}, {1,2,3,4,5,6,7} } };"), FontFailure::Malformed,
       "line 1, column 49: glyph 0 (0x00), page 2 has 7 bytes, not 8"},
      {bands16x8("char f[] = { { {1,2,3,4,5,6,7,8}, 9 } };"), FontFailure::Malformed,
       "line 1, column 35: glyph 0 (0x00): expected '{' to open page 2, found '9'"},
      {std::make_tuple("char f[] = { 1, 64 };", GlyphSize{2, 6}, CellLayout::Rows), FontFailure::Malformed,
       "line 1, column 17: glyph 0 (0x00), byte 2: '64' is more than 63, the largest row of 6 cells"},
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
  // Each case must fail with both the expected FontFailure kind and the exact message. The text is
  // printed so a failing case can be found.
  for (const auto& c : cases) {
    const auto& [text, size, layout] = c.input;
    const FontResult result = ReadFontTable(text, size, layout);
    EXPECT_FALSE(result.font) << text;
    EXPECT_EQ(result.failure, c.failure) << text;
    EXPECT_EQ(result.message, c.message) << text;
  }
}

// A glyph size paired with a layout for the round trips. 17x12 has three bands, the last holding a
// single row. 64x64 has eight full bands. 1x1 in Rows makes every glyph a one-byte value of 0 or
// 1.
struct Shape {
  GlyphSize size;
  CellLayout layout;
};
const Shape kShapes[] = {
    {GlyphSize::Size8x5, CellLayout::ColumnOrder},
    {GlyphSize::Size8x5, CellLayout::Rows},
    {GlyphSize::Size16x8, CellLayout::ColumnOrder},
    {GlyphSize::Size16x8, CellLayout::Columns},
    {GlyphSize::Size16x8, CellLayout::Rows},
    {{10, 6}, CellLayout::ColumnOrder},
    {{10, 6}, CellLayout::Columns},
    {{17, 12}, CellLayout::ColumnOrder},
    {{17, 12}, CellLayout::Columns},
    {{1, 1}, CellLayout::Rows},
    {{64, 64}, CellLayout::ColumnOrder},
    {{64, 64}, CellLayout::Columns},
};

// With a largest step of 1, random() % 1 is always 0, so the 95 codes run without a gap from 0x20
// to 0x7E. The table's FIRST define gives the codes back, so no first code is passed. The fixed
// seed makes any failure repeat.
TEST(FontTable, ContiguousFontsComeBackFromTheirTable) {
  std::mt19937 random(11);
  for (const Shape& shape : kShapes) {
    // Both line ends are written and must read back the same.
    for (const std::string_view lineEnd : {kCrLf, kLf}) {
      const GlyphFont font = RandomFont(shape.size, 0x20, 95, 1, random);
      const TableForm form{"ascii", "uint8_t", "PROGMEM", shape.layout, lineEnd};
      const FontText table = BuildFontTable(font, form);
      ASSERT_TRUE(table.text);
      const FontResult again = ReadFontTable(*table.text, shape.size, shape.layout);
      ASSERT_TRUE(again.font) << again.message;
      EXPECT_EQ(*again.font, font);
    }
  }
}

// Steps of 1 to 9 from 0x400 leave gaps. The dense table fills them with blank glyphs, so the font
// read back has one glyph for every code from the first to the last. It differs from the original
// font but must rebuild into the same text.
TEST(FontTable, AFontWithGapsComesBackWithBlankGlyphsThatMakeTheSameTable) {
  std::mt19937 random(12);
  for (const Shape& shape : kShapes) {
    const GlyphFont font = RandomFont(shape.size, 0x400, 40, 9, random);
    const TableForm form{"cyrillic", "char", "", shape.layout, kCrLf};
    const FontText table = BuildFontTable(font, form);
    const FontResult again = ReadFontTable(*table.text, shape.size, shape.layout);
    ASSERT_TRUE(again.font) << again.message;
    // Glyphs come back for the whole span, gaps included, so the count is the last code minus the
    // first, plus 1.
    EXPECT_EQ(again.font->glyphs.size(), font.glyphs.back().code - font.glyphs.front().code + 1);
    EXPECT_EQ(BuildFontTable(*again.font, form).text, table.text);
  }
}

}  // namespace
}  // namespace glyphwright

namespace glyphwright {
namespace {

// Steps of up to 200 spread 30 codes widely. The sparse form carries each code in f_ranges, so the
// font read back must equal the original exactly, with no blank glyphs added.
TEST(FontTable, ASparseTableComesBackWithItsCodes) {
  std::mt19937 random(13);
  for (const Shape& shape : kShapes) {
    const GlyphFont font = RandomFont(shape.size, 0x20, 30, 200, random);
    const TableForm form{"far", "uint8_t", "", shape.layout, kLf, true};
    const FontText table = BuildFontTable(font, form);
    ASSERT_TRUE(table.text) << table.message;
    const FontResult again = ReadFontTable(*table.text, shape.size, shape.layout);
    ASSERT_TRUE(again.font) << again.message;
    EXPECT_EQ(*again.font, font);
  }
}

TEST(ReadFontTable, TheRangesOfASparseTableAreChecked) {
  const std::string glyphs = "char f[3][5] = { {1,2,3,4,5}, {1,2,3,4,5}, {1,2,3,4,5} };\n";
  const struct {
    std::string ranges;
    std::optional<std::uint32_t> first;
    FontFailure failure;
    std::string message;
  } cases[] = {
      {"unsigned long f_ranges[][3] = { {0x41, 2, 0}, {0x50, 2, 2} };", std::nullopt, FontFailure::Malformed,
       "the ranges hold 4 glyphs, the table 3"},
      {"unsigned long f_ranges[][3] = { {0x41, 2, 0}, {0x42, 1, 2} };", std::nullopt, FontFailure::Malformed,
       "line 2, column 58: f_ranges, range 2 starts at 0x42, within or below the range before it"},
      {"unsigned long f_ranges[][3] = { {0x41, 2, 0}, {0x50, 1, 1} };", std::nullopt, FontFailure::Malformed,
       "line 2, column 58: f_ranges, range 2 starts at glyph 1, not 2"},
      {"unsigned long f_ranges[][3] = { {0x41, 3} };", std::nullopt, FontFailure::Malformed,
       "line 2, column 41: f_ranges, range 1 has 2 numbers, not 3"},
      {"unsigned long f_ranges[][3] = { {0x41, 0, 0} };", std::nullopt, FontFailure::Malformed,
       "line 2, column 44: f_ranges, range 1: 0 codes from 0x41 are no range of character codes"},
      {"unsigned long f_ranges[][3] = { 0x41, 3, 0 };", std::nullopt, FontFailure::Malformed,
       "line 2, column 33: f_ranges, expected '{' to open range 1, found '0x41'"},
      {"unsigned long f_ranges[][3] /* never closed", std::nullopt, FontFailure::Malformed,
       "line 2, column 29: the comment is never closed"},
      {"unsigned long f_ranges[][3];", std::nullopt, FontFailure::Malformed,
       "line 2, column 28: f_ranges holds no '{'"},
      {"unsigned long f_ranges[][3] = { {0x41, 3, 0} };", 0x20, FontFailure::Unsuitable,
       "the table's f_ranges give its codes; --first goes with a table without them"},
  };
  for (const auto& c : cases) {
    const FontResult result = ReadFontTable(glyphs + c.ranges, GlyphSize::Size8x5, CellLayout::ColumnOrder, c.first);
    EXPECT_FALSE(result.font) << c.ranges;
    EXPECT_EQ(result.failure, c.failure) << c.ranges;
    EXPECT_EQ(result.message, c.message) << c.ranges;
  }
  // The valid ranges are checked too. The second glyph continues the first range at 0x42, and the
  // third takes 0xB0 from the second range.
  const FontResult read = ReadFontTable(glyphs + "unsigned long f_ranges[][3] = { {0x41, 2, 0}, {0xB0, 1, 2} };",
                                        GlyphSize::Size8x5, CellLayout::ColumnOrder);
  ASSERT_TRUE(read.font) << read.message;
  EXPECT_EQ(read.font->glyphs[1].code, 0x42u);
  EXPECT_EQ(read.font->glyphs[2].code, 0xB0u);
}

}  // namespace
}  // namespace glyphwright

/*
 * Tests ReadSourceText, which reads C text and gives either a SourceText, holding each array's
 * name, dimensions, position and flattened byte values together with numeric defines, or a problem
 * with its line and column. The cases cover literal forms, comments, preprocessor lines, strings,
 * nesting, several arrays in one declaration, the errors with the place each is reported, and the
 * brace depth limit.
 */
#include "array_text.h"

#include <gtest/gtest.h>

namespace strixel {
namespace {

using Values = std::vector<std::uint8_t>;

TEST(ReadSourceText, ValuesOfEveryLiteralKindCommentAndNesting) {
  const struct {
    const char* label;
    const char* text;
    Values values;
  } cases[] = {
      {"our own text", "static const char logo [] = { 0xFF,0x01,\r\n  0xF0 };\r\n", {0xFF, 0x01, 0xF0}},
      {"hexadecimal, decimal, octal, binary",
       "char x[] = {0xaB, 0XCD, 12, 017, 0, 0b101, 0B11};",
       {0xAB, 0xCD, 12, 15, 0, 5, 3}},
      {"suffixes", "char x[] = {255u, 0x10U, 7ul, 1LU};", {255, 0x10, 7, 1}},
      {"Arduino's binary macros", "byte x[] = {B10000001, B0, B11111111};", {0x81, 0, 0xFF}},
      {"a preprocessor line among the values", "char x[] = {1,\n#if WIDE\n 2,\n#endif\n 3};", {1, 2, 3}},
      {"comments and a trailing comma", "/* a } b */ char x[] = { 1, // two\n 2, /* 3, */ 4, };", {1, 2, 4}},
      {"nested braces", "char x[2][2][2] = { {{1,2},{3,4}}, {{5,6},{7,8},}, };", {1, 2, 3, 4, 5, 6, 7, 8}},
      {"empty", "char x[] = {};", {}},
      {"attributes and type words", "static const uint8_t __attribute__((aligned(4))) x [] PROGMEM = { 9 };", {9}},
      {"preprocessor lines and strings passed over",
       "#include <stdint.h>\n#if 0\n#endif\nconst char* s = \"{ 1, 2 }\";\nchar c = '{';\nchar x[] = {3};",
       {3}},
      {"a function and a struct before",
       "int f(void) { return 2; } struct p { int a; } q = { 7 }; char x[] = {5};",
       {5}},
  };
  for (const auto& c : cases) {
    // Each case holds exactly one array; the reader must succeed before its problem text means
    // anything.
    const auto read = ReadSourceText(c.text);
    ASSERT_TRUE(read.text.has_value()) << c.label << ": " << read.problem.what;
    ASSERT_EQ(read.text->arrays.size(), 1u) << c.label;
    // Only the first case names its array "logo"; every other one is "x".
    EXPECT_EQ(read.text->arrays[0].name, c.label == std::string_view("our own text") ? "logo" : "x") << c.label;
    EXPECT_EQ(read.text->arrays[0].values, c.values) << c.label;
  }
}

// Defines: a parenthesised number counts and a word does not. Dimensions: empty brackets give
// nullopt, a define's name gives its value, and an unknown name such as N gives nullopt.
TEST(ReadSourceText, NamesSizesAndDefinesOfSeveralArrays) {
  const auto read = ReadSourceText(
      "#define icon_WIDTH 16\n"
      "#define icon_HEIGHT (8)\n"
      "#define NOT_A_NUMBER foo\n"
      "static const char first [] = { 1 }, second [2][icon_WIDTH] = { {2}, {3} };\n"
      "  static const unsigned char icon [N][3] = { 4 };\n");
  ASSERT_TRUE(read.text.has_value()) << read.problem.what;
  const SourceText& text = *read.text;
  ASSERT_EQ(text.arrays.size(), 3u);
  EXPECT_EQ(text.arrays[0].name, "first");
  EXPECT_EQ(text.arrays[0].dimensions, (std::vector<std::optional<std::uint64_t>>{std::nullopt}));
  EXPECT_EQ(text.arrays[1].name, "second");
  EXPECT_EQ(text.arrays[1].dimensions, (std::vector<std::optional<std::uint64_t>>{2, 16}));
  // Nested initialisers are flattened in order and not padded out to the declared 2 x 16.
  EXPECT_EQ(text.arrays[1].values, (Values{2, 3}));
  EXPECT_EQ(text.arrays[2].name, "icon");
  EXPECT_EQ(text.arrays[2].position.line, 5u);
  EXPECT_EQ(text.arrays[2].position.column, 30u);
  EXPECT_EQ(text.arrays[2].dimensions, (std::vector<std::optional<std::uint64_t>>{std::nullopt, 3}));
  EXPECT_EQ(text.Define("icon_WIDTH"), 16u);
  EXPECT_EQ(text.Define("icon_HEIGHT"), 8u);
  EXPECT_EQ(text.Define("NOT_A_NUMBER"), std::nullopt);
  EXPECT_EQ(text.Find("second"), &text.arrays[1]);
  EXPECT_EQ(text.Find("third"), nullptr);
}

// Columns point at the offending token: in "char x[] = { 1, 256 };" the 2 stands in column 17. An
// unclosed brace is reported at the brace itself, and 0, 0 means no array was found anywhere.
TEST(ReadSourceText, EachProblemWithItsPosition) {
  const struct {
    const char* text;
    std::uint32_t line;
    std::uint32_t column;
    const char* what;
  } cases[] = {
      {"char x[] = { 1, 256 };", 1, 17, "the value 256 does not fit in a byte"},
      {"char x[] = {\n  1,\n  0x1FF };", 3, 3, "the value 0x1FF does not fit in a byte"},
      {"char x[] = { 1, y };", 1, 17, "cannot read 'y' as a byte value"},
      {"char x[] = { -1 };", 1, 14, "cannot read '-' as a byte value"},
      {"char x[] = { 08 };", 1, 14, "'08' is not an integer literal"},
      {"char x[] = { 1.5 };", 1, 14, "'1.5' is not an integer literal"},
      {"char x[] = { 1 2 };", 1, 16, "expected ',' or '}', not '2'"},
      {"char x[] = { 1, , 2 };", 1, 17, "cannot read ',' as a byte value"},
      {"char x[] = { 1, 2", 1, 12, "the brace is never closed"},
      {"char x[] = { 1 }; /* open", 1, 19, "the comment is never closed"},
      // A string that runs to the end of its line is passed over with it.
      {"char s[] = \"abc {", 0, 0, "no array initialiser found"},
      {"int a = 5;\n", 0, 0, "no array initialiser found"},
      {"", 0, 0, "no array initialiser found"},
  };
  for (const auto& c : cases) {
    const auto read = ReadSourceText(c.text);
    ASSERT_FALSE(read.text.has_value()) << c.text;
    EXPECT_EQ(read.problem.what, c.what) << c.text;
    EXPECT_EQ(read.problem.position.line, c.line) << c.text;
    EXPECT_EQ(read.problem.position.column, c.column) << c.text;
  }
}

// The reader keeps one open brace a level; past the depth a C compiler takes,
// more braces are a problem, not a deeper stack.
TEST(ReadSourceText, BracesNestAsDeepAsACompilerTakesThem) {
  const struct {
    std::size_t depth;
    std::uint32_t line;
    std::uint32_t column;
    const char* what;
  } cases[] = {
      {256, 0, 0, ""},
      {257, 1, 261, "the braces nest more than 256 deep"},
      {100000, 1, 261, "the braces nest more than 256 deep"},
  };
  for (const auto& c : cases) {
    // The brace of depth d stands in column 4 + d.
    const std::string text = "a[]=" + std::string(c.depth, '{') + "1" + std::string(c.depth, '}') + ";";
    const auto read = ReadSourceText(text);
    // A line of 0 marks a depth that must still be read.
    if (c.line == 0) {
      ASSERT_TRUE(read.text.has_value()) << c.depth << ": " << read.problem.what;
      EXPECT_EQ(read.text->arrays.at(0).values, Values{1}) << c.depth;
      continue;
    }
    ASSERT_FALSE(read.text.has_value()) << c.depth;
    EXPECT_EQ(read.problem.what, c.what) << c.depth;
    EXPECT_EQ(read.problem.position.line, c.line) << c.depth;
    EXPECT_EQ(read.problem.position.column, c.column) << c.depth;
  }
}

}  // namespace
}  // namespace strixel

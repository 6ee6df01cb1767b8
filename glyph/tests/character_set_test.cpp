/*
 * Checks CharacterSet and the three functions that add codes to it from text: a list of codes and
 * ranges, the characters of a UTF-8 text, and the characters in the literals of C source. Each add
 * returns an empty string when it takes the input, or else a message. ExpectCases starts every
 * case from a set that already holds 0x10FFFF. It then checks that a taken input adds exactly its
 * codes and that a refused one adds none of them.
 */
#include "character_set.h"

#include <gtest/gtest.h>

namespace glyphwright {
namespace {

using Codes = std::vector<std::uint32_t>;

// A case to hand to ExpectCases.
struct SetCase {
  const char* label;
  std::string input;
  Codes codes;          // when there is no problem
  std::string problem;  // empty: the input is taken
};

using AddFunction = std::string (*)(std::string_view, CharacterSet&);

// 0x10FFFF is the highest code, so Codes, which rises, always gives it last and the expectation
// appends it. A refused input must leave only that code, even when some items before the bad one
// would have been taken: "65,x" adds no 65.
void ExpectCases(AddFunction add, const std::vector<SetCase>& cases) {
  for (const SetCase& entry : cases) {
    SCOPED_TRACE(entry.label);
    CharacterSet set;
    set.Add(0x10FFFF);  // one code already there, kept either way
    const std::string problem = add(entry.input, set);
    EXPECT_EQ(problem, entry.problem);
    // A refused input should add nothing, so its expected codes are ignored.
    Codes expected = entry.problem.empty() ? entry.codes : Codes{};
    expected.push_back(0x10FFFF);
    EXPECT_EQ(set.Codes(), expected);
  }
}

// A code is written as decimal, 0x hex, U+ hex or a quoted character, and FIRST-LAST takes both
// ends. A quoted hyphen is a code, not a range's dash. Decimal with a leading zero, an empty item,
// a reversed range and codes past 0x10FFFF are refused. In "32-", the empty text after the dash is
// quoted as the bad code.
TEST(CharacterSet, ReadsCodeLists) {
  ExpectCases(AddCodeList,
              {
                  {"one of each form", "65,0x42,U+0043,'D'", {0x41, 0x42, 0x43, 0x44}, ""},
                  {"ranges overlap", "0x30-0x32,49-51,U+0410-U+0411", {0x30, 0x31, 0x32, 0x33, 0x410, 0x411}, ""},
                  {"quoted hyphen", "'-'-'/'", {0x2D, 0x2E, 0x2F}, ""},
                  {"empty", "", {}, "an empty item between commas"},
                  {"empty item", "65,,66", {}, "an empty item between commas"},
                  {"backwards", "66,0x7E-0x20", {}, "the range '0x7E-0x20' runs backwards"},
                  {"no code", "65,x", {}, "'x' is not a code (65, 0x41, U+0041 or 'A')"},
                  {"leading zero", "065", {}, "'065' is not a code (65, 0x41, U+0041 or 'A')"},
                  {"bad U+", "U+", {}, "'U+' is not a code (65, 0x41, U+0041 or 'A')"},
                  {"beyond", "U+110000", {}, "'U+110000' is beyond 0x10FFFF"},
                  {"half range", "32-", {}, "'' is not a code (65, 0x41, U+0041 or 'A')"},
                  {"quoted junk", "'a'x", {}, "''a'x' is not a code or FIRST-LAST"},
              });
}

// CR and LF add no code, but tab and space do. In the UTF-8 case, 11 of the 14 bytes make up the
// four codes expected, and the first three add none. A refusal names the line the bad bytes are
// on, counting LF line ends.
TEST(CharacterSet, ReadsTheCharactersOfAText) {
  ExpectCases(AddTextCharacters, {
                                     {"ASCII and line ends", "ba\r\nab\n", {'a', 'b'}, ""},
                                     {"UTF-8 of each length",
                                      "\xEF\xBB\xBF\xC2\xB0\xD0\x96\xE2\x98\x83\xF0\x9F\x98\x80",
                                      {0xB0, 0x416, 0x2603, 0x1F600},
                                      ""},
                                     {"blanks count", " \t", {'\t', ' '}, ""},
                                     {"broken", "ok\n\xC2", {}, "line 2: bytes that are no UTF-8"},
                                     {"overlong", "\xC0\xAF", {}, "line 1: bytes that are no UTF-8"},
                                     {"surrogate", "\xED\xA0\x80", {}, "line 1: bytes that are no UTF-8"},
                                     {"beyond", "\xF4\x90\x80\x80", {}, "line 1: bytes that are no UTF-8"},
                                 });
}

TEST(CharacterSet, ReadsTheCharactersOfCLiterals) {
  ExpectCases(
      AddSourceCharacters,
      {
          {"strings and characters",
           "#include \"skip.h\"\nint main() { puts(\"Hi\"); return 'x'; } // \"no\"\n/* 'z' */",
           {'H', 'i', 'x'},
           ""},
          {"escapes, the controls left out",
           R"(const char* s = "\n\t\\\"\'\101\x42\u00B0\U0001F600\0\x7F\r\x1F\x20";)",
           {' ', '"', '\'', 'A', 'B', '\\', 0xB0, 0x1F600},
           ""},
          {"prefixes and UTF-8", "auto a = u8\"\xD0\x96\"; auto b = L'\xE2\x98\x83';", {0x416, 0x2603}, ""},
          {"escaped quote ends nothing", R"(x = "a\\"; y = "b";)", {'\\', 'a', 'b'}, ""},
          {"unknown escape", "s = \"\\q\";", {}, "line 1: an escape C does not know in \"\\q\""},
          {"short \\u", "\n s = \"\\u12\";", {}, "line 2: an escape C does not know in \"\\u12\""},
          {"beyond", R"(s = "\U00110000";)", {}, "line 1: an escape beyond 0x10FFFF"},
          {"no UTF-8", "s = \"\xFF\";", {}, "line 1: bytes that are no UTF-8 in a literal"},
          {"open comment", "s = \"a\"; /* ", {}, "line 1: a comment without its end"},
          {"open string", "s = \"a\";\nt = \"bc;\nu = 1;", {}, "line 2: a literal without its closing quote: \"bc;"},
          {"open character", "c = 'd", {}, "line 1: a literal without its closing quote: 'd"},
      });
}

// Ranges that overlap, touch or hold each other make one; the codes come
// out once each, rising, whatever the order they were added in.
TEST(CharacterSet, KeepsEachCodeOnceInOrder) {
  using Ranges = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
  // Add(first, last) takes both ends. A reversed range such as {8, 6} adds nothing. Codes past
  // kLastCharacterCode are dropped, so a range beyond it adds nothing, and one running past it
  // keeps only the codes up to it.
  const struct {
    Ranges added;
    std::vector<std::uint32_t> codes;
  } cases[] = {
      {{{5, 7}, {1, 2}}, {1, 2, 5, 6, 7}},
      {{{1, 3}, {4, 5}}, {1, 2, 3, 4, 5}},
      {{{4, 5}, {1, 3}}, {1, 2, 3, 4, 5}},
      {{{1, 9}, {3, 4}}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {{{3, 4}, {6, 7}, {1, 9}}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {{{2, 2}, {2, 2}, {8, 6}}, {2}},
      {{{kLastCharacterCode, 0xFFFFFFFF}, {0x110001, 0x110005}}, {kLastCharacterCode}},
  };
  for (const auto& c : cases) {
    CharacterSet set;
    for (const auto& [first, last] : c.added) set.Add(first, last);
    EXPECT_EQ(set.Codes(), c.codes);
    CharacterSet copy;
    // Adding one set to another must give the same codes, whatever the ranges held.
    copy.Add(set);
    EXPECT_EQ(copy.Codes(), c.codes);
  }
}

}  // namespace
}  // namespace glyphwright

/*
 * Checks ReadBdfFont against a BDF text of forty numbered lines, which each case edits through
 * FontWith. Each case compares the glyphs read, drawn at the cell size, with expected drawings.
 * The cases cover where glyphs are placed, refusing or cutting glyphs that do not fit, choosing
 * glyphs by a code range, the line that a malformed font's message names, and how messages shorten
 * long names. A global operator new replaced in this program counts the bytes each allocation asks
 * for. ReadCounted takes the difference in that count across one read, so a long line's cost can
 * be compared with a short one's.
 */
#include "bdf_font.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "font_test_support.h"

namespace {

// Every allocation this test program makes through new is counted, so that
// a test can tell how much reading a font asked for.
std::atomic<std::uint64_t> bytesAllocated{0};

}  // namespace

// GCC takes the free() in a replaced operator delete for a mismatch with
// new, though the replaced new allocated with malloc().
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// Adds the requested size to the counter before malloc, so a failed allocation is counted too. A
// zero size still takes one byte, so each call returns its own pointer, and failure throws
// std::bad_alloc as a throwing new must.
void* operator new(std::size_t size) {
  bytesAllocated += size;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
// The no-throw form too: the standard library's temporary buffers (as
// std::stable_sort takes) come from it and go back through the delete
// above, which must then have made them.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // Counts the same way as the throwing form, but returns null on failure instead of throwing.
  bytesAllocated += size;
  return std::malloc(size == 0 ? 1 : size);
}
// Every replaced new takes its memory from malloc, so every delete gives it back with free. The
// counter is never lowered, so it sums the bytes asked for, not the bytes held at any moment.
void operator delete(void* memory) noexcept { std::free(memory); }
// The sized form ignores the size, since free needs none.
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace glyphwright {
namespace {

using testing::DrawingOfGlyph;
using testing::Lines;
using Drawing = testing::Drawing;

// A font of three glyphs around a baseline 7 rows below the top of an
// 8x5 cell: 'A' standing on it, 'g' reaching one row below it, and '.' one
// pixel placed by its box's offsets.
const std::vector<std::string> kFontLines = {
    "STARTFONT 2.1",                                                 // 1
    "COMMENT a font for tests",                                      // 2
    "FONT -test-fixed-medium-r-normal--8-80-75-75-c-50-iso10646-1",  // 3
    "SIZE 8 75 75",                                                  // 4
    "FONTBOUNDINGBOX 5 8 0 -1",                                      // 5
    "STARTPROPERTIES 2",                                             // 6
    "FONT_ASCENT 7",                                                 // 7
    "FONT_DESCENT 1",                                                // 8
    "ENDPROPERTIES",                                                 // 9
    "CHARS 3",                                                       // 10
    "",                                                              // 11
    "STARTCHAR A",                                                   // 12
    "ENCODING 65",                                                   // 13
    "SWIDTH 500 0",                                                  // 14
    "DWIDTH 5 0",                                                    // 15
    "BBX 4 5 0 0",                                                   // 16
    "BITMAP",                                                        // 17
    "60",                                                            // 18
    "90",                                                            // 19
    "F0",                                                            // 20
    "90",                                                            // 21
    "90",                                                            // 22
    "ENDCHAR",                                                       // 23
    "STARTCHAR g",                                                   // 24
    "ENCODING 103",                                                  // 25
    "BBX 4 5 0 -1",                                                  // 26
    "BITMAP",                                                        // 27
    "70",                                                            // 28
    "90",                                                            // 29
    "70",                                                            // 30
    "10",                                                            // 31
    "60",                                                            // 32
    "ENDCHAR",                                                       // 33
    "STARTCHAR period",                                              // 34
    "ENCODING 46",                                                   // 35
    "BBX 1 1 2 0",                                                   // 36
    "BITMAP",                                                        // 37
    "80",                                                            // 38
    "ENDCHAR",                                                       // 39
    "ENDFONT",                                                       // 40
};

// '#' is ink and '.' is white in 8 rows of 5 columns. With the ascent of 7, rows 0 to 6 stand
// above the baseline. The period's BBX 1 1 2 0 puts its one pixel on row 6, the row resting on the
// baseline, in column 2.
const Drawing kPeriod = {".....", ".....", ".....", ".....", ".....", ".....", "..#..", "....."};
const Drawing kLetterA = {".....", ".....", ".##..", "#..#.", "####.", "#..#.", "#..#.", "....."};
// BBX 4 5 0 -1 lowers the same height by one row, so g's five rows fill rows 3 to 7, the last one
// below the baseline.
const Drawing kLetterG = {".....", ".....", ".....", ".###.", "#..#.", ".###.", "...#.", ".##.."};

// Replaces the numbered lines; an absent text removes the line.
using Edits = std::vector<std::pair<std::size_t, std::optional<std::string>>>;

// Edits are applied from the last to the first, so removing a line cannot shift the number of an
// edit not yet applied. This holds only if the edits are listed in rising line order. The numbers
// are 1-based and must lie between 1 and the fixture's 40 lines.
std::string FontWith(const Edits& edits) {
  auto lines = kFontLines;
  for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
    // Turns the 1-based line number into an index into the copy.
    const auto where = lines.begin() + static_cast<std::ptrdiff_t>(edit->first - 1);
    if (edit->second) {
      *where = *edit->second;
    } else {
      lines.erase(where);
    }
  }
  return Lines(lines);
}

// Pairs each glyph's code with its drawing in the order the font holds them. The expectations list
// the codes rising ('.', 'A', 'g'), although the fixture gives them as A, g, period, so the reader
// must hand glyphs back in code order.
std::vector<std::pair<std::uint32_t, Drawing>> GlyphsOf(const GlyphFont& font) {
  std::vector<std::pair<std::uint32_t, Drawing>> glyphs;
  for (const FontGlyph& glyph : font.glyphs) glyphs.emplace_back(glyph.code, DrawingOfGlyph(glyph, font.size));
  return glyphs;
}

// Codes 0x2E, 0x41, 0x67 in rising order: the glyphs as the unedited fixture draws them.
const std::vector<std::pair<std::uint32_t, Drawing>> kFixtureGlyphs = {
    {'.', kPeriod}, {'A', kLetterA}, {'g', kLetterG}};

TEST(ReadBdfFont, PlacesGlyphsByTheirBoxesAndTheAscent) {
  // Every line, the last included, ends in CR LF here.
  std::string crLf;
  for (const auto& line : kFontLines) crLf += line + "\r\n";
  const Drawing periodRight = {".....", ".....", ".....", ".....", ".....", ".....", "....#", "....."};
  // Several cases must still give the fixture's glyphs. Without FONT_ASCENT, FONTBOUNDINGBOX 5 8 0
  // -1 gives the ascent as 8 + (-1) = 7, the same baseline. Extra row bytes, padding bits and an
  // 8-wide box with white extra columns change no drawn pixel. An x offset of 4 moves the period
  // to column 4, and ENCODING -1 drops A altogether.
  const struct {
    std::string label;
    std::string text;
    std::vector<std::pair<std::uint32_t, Drawing>> glyphs;
  } cases[] = {
      {"as written", FontWith({}), kFixtureGlyphs},
      {"CR LF line ends", crLf, kFixtureGlyphs},
      {"the ascent from the font's bounding box", FontWith({{7, std::nullopt}}), kFixtureGlyphs},
      {"rows with extra bytes, their bits ignored", FontWith({{18, "60FF"}, {19, "9000"}, {38, "80FFFF"}}),
       kFixtureGlyphs},
      {"padding bits past the box's width ignored", FontWith({{38, "FF"}}), kFixtureGlyphs},
      {"a box wider than the cell whose extra columns are white", FontWith({{16, "BBX 8 5 0 0"}}), kFixtureGlyphs},
      {"the x offset", FontWith({{36, "BBX 1 1 4 0"}}), {{'.', periodRight}, {'A', kLetterA}, {'g', kLetterG}}},
      {"ENCODING -1 has no code", FontWith({{13, "ENCODING -1 200"}}), {{'.', kPeriod}, {'g', kLetterG}}},
  };
  for (const auto& c : cases) {
    // The empty options admit every code in the fixture and refuse glyphs that do not fit, as the
    // other tests show.
    const BdfReading reading = ReadBdfFont(c.text, GlyphSize::Size8x5, {});
    ASSERT_TRUE(reading.font) << c.label << ": " << reading.message;
    EXPECT_EQ(GlyphsOf(*reading.font), c.glyphs) << c.label;
    // No glyph falls outside the cell in any of these cases, so none is listed.
    EXPECT_TRUE(reading.outsideCodes.empty()) << c.label;
  }
}

// FONT_ASCENT 12 in a 16-row cell puts rows 0 to 11 above the baseline. BBX 2 2 3 -4 sets the
// box's bottom 4 rows below it, so the two rows land on rows 14 and 15 (12 + 4 - 2 = 14), starting
// at column 3.
TEST(ReadBdfFont, SixteenRowCellsPutTheBaselineUnderTheAscent) {
  const std::string font = Lines({"STARTFONT 2.1", "FONTBOUNDINGBOX 8 16 0 -4", "STARTPROPERTIES 1", "FONT_ASCENT 12",
                                  "ENDPROPERTIES", "CHARS 1", "STARTCHAR underscore", "ENCODING 95", "BBX 2 2 3 -4",
                                  "BITMAP", "C0", "40", "ENDCHAR", "ENDFONT"});
  const BdfReading reading = ReadBdfFont(font, GlyphSize::Size16x8, {});
  ASSERT_TRUE(reading.font) << reading.message;
  // Sixteen white rows of eight columns, then the two rows the underscore inks.
  Drawing expected(16, "........");
  expected[14] = "...##...";
  expected[15] = "....#...";
  EXPECT_EQ(GlyphsOf(*reading.font), (std::vector<std::pair<std::uint32_t, Drawing>>{{'_', expected}}));
}

// Each edit pushes ink out of the 8x5 cell. Read with the default options, the font is refused,
// and the message counts and names the glyphs outside. Read with cutting asked for, the font is
// read, the ink outside the cell is dropped, and outsideCodes still names the same glyphs.
TEST(ReadBdfFont, GlyphsThatDoNotFitAreRefusedOrCut) {
  // A 6-wide box with row F0 widened to FC puts ink in a sixth column, one past the cell's five.
  const Edits tooWide = {{16, "BBX 6 5 0 0"}, {20, "FC"}};
  // A y offset of -2 puts g's bottom row two rows below the baseline, but the cell holds only one
  // row below it.
  const Edits tooLow = {{26, "BBX 4 5 0 -2"}};
  Edits both = tooWide;
  both.insert(both.end(), tooLow.begin(), tooLow.end());
  // The A with its sixth column dropped: row 4 keeps its first five pixels.
  const Drawing cutA = {".....", ".....", ".##..", "#..#.", "#####", "#..#.", "#..#.", "....."};
  // Lowered by one more row, g's first four rows fill rows 4 to 7. The fifth would fall on row 8,
  // outside the cell, and is lost.
  const Drawing cutG = {".....", ".....", ".....", ".....", ".###.", "#..#.", ".###.", "...#."};
  const struct {
    Edits edits;
    std::string message;
    std::vector<std::uint32_t> outside;
    std::vector<std::pair<std::uint32_t, Drawing>> clipped;
  } cases[] = {
      {tooWide, "1 glyph does not fit the 8x5 cell: 0x41 'A'", {'A'}, {{'.', kPeriod}, {'A', cutA}, {'g', kLetterG}}},
      {tooLow, "1 glyph does not fit the 8x5 cell: 0x67 'g'", {'g'}, {{'.', kPeriod}, {'A', kLetterA}, {'g', cutG}}},
      {both,
       "2 glyphs do not fit the 8x5 cell: 0x41 'A', 0x67 'g'",
       {'A', 'g'},
       {{'.', kPeriod}, {'A', cutA}, {'g', cutG}}},
  };
  for (const auto& c : cases) {
    const BdfReading refused = ReadBdfFont(FontWith(c.edits), GlyphSize::Size8x5, {});
    EXPECT_FALSE(refused.font);
    EXPECT_EQ(refused.failure, FontFailure::Unsuitable);
    EXPECT_EQ(refused.message, c.message);
    EXPECT_EQ(refused.outsideCodes, c.outside);
    // The second member asks for glyphs that do not fit to be cut instead of refused.
    const BdfReading cut = ReadBdfFont(FontWith(c.edits), GlyphSize::Size8x5, {CodeRange{}, true});
    ASSERT_TRUE(cut.font) << c.message;
    EXPECT_EQ(GlyphsOf(*cut.font), c.clipped) << c.message;
    EXPECT_EQ(cut.outsideCodes, c.outside);
  }
}

// Only glyphs whose codes lie in the range are taken, and only those must fit. With 'A' to 'Z',
// the lowered g is skipped instead of refusing the font. With '0' to '9', no fixture glyph is
// chosen, and the font is unsuitable.
TEST(ReadBdfFont, TheRangeChoosesGlyphsAndOnlyThoseMustFit) {
  const BdfReading letters = ReadBdfFont(FontWith({{26, "BBX 4 5 0 -2"}}), GlyphSize::Size8x5, {{'A', 'Z'}, false});
  ASSERT_TRUE(letters.font) << letters.message;
  EXPECT_EQ(GlyphsOf(*letters.font), (std::vector<std::pair<std::uint32_t, Drawing>>{{'A', kLetterA}}));
  const BdfReading digits = ReadBdfFont(FontWith({}), GlyphSize::Size8x5, {{'0', '9'}, false});
  EXPECT_FALSE(digits.font);
  EXPECT_EQ(digits.failure, FontFailure::Unsuitable);
  EXPECT_EQ(digits.message, "the font holds no glyph with a code from 0x30 to 0x39");
}

TEST(ReadBdfFont, MalformedFontsNameTheLine) {
  const struct {
    Edits edits;
    std::string message;
  } cases[] = {
      {{{1, "STARTFONT 3.0"}}, "line 1: expected STARTFONT 2.1"},
      {{{23, std::nullopt}},
       "line 23: expected ENDCHAR after the 5 BITMAP rows of glyph 'A' (line 12), found 'STARTCHAR'"},
      {{{22, std::nullopt}}, "line 22: glyph 'A' (line 12) has 4 BITMAP rows, but its BBX says 5"},
      {{{16, "BBX 12 5 0 0"}},
       "line 18: BITMAP row of glyph 'A' (line 12) has 2 hex digits, not 4 or more whole bytes"},
      {{{18, "600"}}, "line 18: BITMAP row of glyph 'A' (line 12) has 3 hex digits, not 2 or more whole bytes"},
      {{{19, "9G"}}, "line 19: BITMAP row of glyph 'A' (line 12) holds 'G'"},
      {{{13, "COMMENT no encoding"}}, "line 17: glyph 'A' (line 12) has no ENCODING before its BITMAP"},
      {{{16, "COMMENT no box"}}, "line 17: glyph 'A' (line 12) has no BBX before its BITMAP"},
      {{{16, "BBX 4 5 0"}}, "line 16: BBX needs a width, a height and two offsets"},
      {{{16, "BBX -4 5 0 0"}}, "line 16: BBX needs a width, a height and two offsets"},
      {{{13, "ENCODING A"}}, "line 13: ENCODING needs an integer"},
      {{{17, "ENDCHAR"}}, "line 17: expected BITMAP in glyph 'A' (line 12), found 'ENDCHAR'"},
      {{{35, "ENCODING 65"}},
       "line 35: glyph 'period' (line 34) has ENCODING 65 again; the glyph of line 12 has it too"},
      {{{24, "BITMAP"}}, "line 24: expected STARTCHAR or ENDFONT, found 'BITMAP'"},
      {{{40, std::nullopt}}, "line 40: the font ends without ENDFONT"},
      {{{9, std::nullopt}}, "line 40: the properties end without ENDPROPERTIES"},
      {{{7, "FONT_ASCENT seven"}}, "line 7: FONT_ASCENT needs one integer"},
      {{{5, std::nullopt}, {7, std::nullopt}},
       "line 10: the font gives neither FONT_ASCENT nor FONTBOUNDINGBOX, so no baseline"},
  };
  for (const auto& c : cases) {
    const BdfReading reading = ReadBdfFont(FontWith(c.edits), GlyphSize::Size8x5, {});
    EXPECT_FALSE(reading.font) << c.message;
    EXPECT_EQ(reading.failure, FontFailure::Malformed) << c.message;
    EXPECT_EQ(reading.message, c.message);
  }
}

// What reading the text asked for through new, and the message it gave.
std::pair<std::uint64_t, std::string> ReadCounted(const std::string& text) {
  // Reads the counter before the font is read. The text passed in is built before the call, so its
  // own allocations are not counted.
  const std::uint64_t before = bytesAllocated;
  const BdfReading reading = ReadBdfFont(text, GlyphSize::Size8x5, {});
  return {bytesAllocated - before, reading.message};
}

// A line of a million fields costs what a line of two does: no line is
// split into a list that grows with it (a 64 MiB comment of short words
// once took 592 MB), whatever its keyword.
TEST(ReadBdfFont, ALongLineCostsNoMoreMemoryThanAShortOne) {
  // One million fields of " a", 2,000,000 bytes, to set against the short form's single field.
  std::string manyFields;
  for (int field = 0; field < 1000000; ++field) manyFields += " a";
  // The long read may cost at most 4096 bytes more than the short one.
  constexpr std::uint64_t kMostExtraBytes = 4096;  // room for a longer message
  const struct {
    const char* label;
    std::size_t line;
    std::string start;
  } cases[] = {
      {"a comment", 2, "COMMENT"},
      {"a header line that is not read", 4, "SIZE 8 75 75"},
      {"a property that is not read", 8, "FONT_DESCENT 1"},
      {"a property that is read", 7, "FONT_ASCENT 7"},
      {"a glyph's line that is not read", 14, "SWIDTH 500 0"},
      {"a glyph's box", 16, "BBX 4 5 0 0"},
      {"a glyph's end", 23, "ENDCHAR"},
      {"a line where a glyph must start", 24, "BITMAP"},
  };
  for (const auto& c : cases) {
    // The same edit is read twice, once with one field and once with a million.
    const auto [shortCost, shortMessage] = ReadCounted(FontWith({{c.line, c.start + " a"}}));
    const auto [longCost, longMessage] = ReadCounted(FontWith({{c.line, c.start + manyFields}}));
    EXPECT_LT(longCost, shortCost + kMostExtraBytes) << c.label;
    // Equal messages show that the extra fields never reach a message.
    EXPECT_EQ(longMessage, shortMessage) << c.label;
  }
}

// A message quotes the first 64 bytes of a longer name or keyword, cut
// where a character starts, so it stays short whatever the line.
TEST(ReadBdfFont, MessagesQuoteTheStartOfALongNameOrKeyword) {
  // Exactly 64 bytes are quoted whole. One byte more gives those 64 bytes followed by "...". In
  // accents, the 64th byte falls inside the first two-byte character, so the quote is cut back to
  // the 63 x's.
  const std::string sixtyFour(64, 'x');
  const std::string accents = std::string(63, 'x') + "\xC3\xA9\xC3\xA9";  // é is two bytes
  const struct {
    Edits edits;
    std::string message;
  } cases[] = {
      {{{12, "STARTCHAR " + sixtyFour}, {17, "ENDCHAR"}},
       "line 17: expected BITMAP in glyph '" + sixtyFour + "' (line 12), found 'ENDCHAR'"},
      {{{12, "STARTCHAR " + sixtyFour + "y"}, {17, "ENDCHAR"}},
       "line 17: expected BITMAP in glyph '" + sixtyFour + "...' (line 12), found 'ENDCHAR'"},
      {{{12, "STARTCHAR " + accents}, {17, "ENDCHAR"}},
       "line 17: expected BITMAP in glyph '" + std::string(63, 'x') + "...' (line 12), found 'ENDCHAR'"},
      {{{24, std::string(1000000, 'K')}},
       "line 24: expected STARTCHAR or ENDFONT, found '" + std::string(64, 'K') + "...'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadBdfFont(FontWith(c.edits), GlyphSize::Size8x5, {}).message, c.message);
  }
}

}  // namespace
}  // namespace glyphwright

// u8g2's font format: the bytes read back as u8g2's documentation says it
// draws them, bytes worked out by hand, round trips through the command
// line, the limits, the C text through the compilers, and the reader's
// errors.
#include "u8g2_font.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include "character_set.h"
#include "cli_test_support.h"
#include "font_source.h"
#include "font_test_support.h"
#include "ink_sheet.h"

namespace glyphwright {
namespace {

using testing::FileBytes;
using testing::RunCli;
using testing::TempFolder;

constexpr char kFontFolder[] = "/usr/share/fonts/truetype/dejavu/";

InkFont DejaVu(const std::string& file, int pixelSize, std::string_view chars) {
  CharacterSet set;
  EXPECT_EQ(AddCodeList(chars, set), "");
  InkFontResult read = ReadFontSource(FileBytes(kFontFolder + file), {pixelSize, set.Codes()});
  EXPECT_TRUE(read.font) << read.message;
  return read.font.value_or(InkFont{});
}

// ---- u8g2's reading, from its documentation of the font format ----

// The black pixels of a glyph drawn at the pen: (x to the right, y up).
struct Drawn {
  int advance = 0;
  std::set<std::pair<int, int>> black;
  bool operator==(const Drawn&) const = default;
};

Drawn DrawnOf(const InkGlyph& glyph) {
  Drawn drawn{glyph.advance, {}};
  for (int row = 0; row < glyph.height; ++row) {
    for (int column = 0; column < glyph.width; ++column) {
      if (glyph.IsBlack(column, row))
        drawn.black.insert({glyph.xOffset + column, glyph.yOffset + glyph.height - 1 - row});
    }
  }
  return drawn;
}

// The font as u8g2 reads it: the header's 23 bytes, a glyph found by its
// code (below 256 from the start of 'A' or 'a' when the code is that far,
// else through the lookup table), its bits from each byte's lowest bit on.
// Out-of-range reads throw, which the test reports.
class DocumentedFont {
 public:
  explicit DocumentedFont(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::optional<std::size_t> GlyphBits(std::uint32_t code) const {
    std::size_t at = 23;
    if (code <= 255) {
      at += code >= 'a' ? Word(19) : code >= 'A' ? Word(17) : 0;
      for (; bytes_.at(at + 1) != 0; at += bytes_.at(at + 1)) {
        if (bytes_.at(at) == code) return at + 2;
      }
      return std::nullopt;
    }
    at += Word(21);
    std::size_t table = at;
    std::uint32_t last = 0;
    do {
      at += Word(table);
      last = Word(table + 2);
      table += 4;
    } while (last < code);
    for (; Word(at) != 0; at += bytes_.at(at + 2)) {
      if (Word(at) == code) return at + 3;
    }
    return std::nullopt;
  }

  Drawn Draw(std::size_t bitsAt) const {
    bit_ = bitsAt * 8;
    const int width = static_cast<int>(Bits(bytes_[4]));
    const int height = static_cast<int>(Bits(bytes_[5]));
    const int x = Signed(bytes_[6]);
    const int y = Signed(bytes_[7]);
    Drawn drawn{Signed(bytes_[8]), {}};
    if (width == 0) return drawn;
    int pixel = 0;
    while (pixel < width * height) {
      const unsigned zeros = Bits(bytes_[2]);
      const unsigned ones = Bits(bytes_[3]);
      do {
        pixel += static_cast<int>(zeros);
        for (unsigned one = 0; one < ones; ++one, ++pixel) {
          drawn.black.insert({x + pixel % width, y + height - 1 - pixel / width});
        }
      } while (Bits(1) != 0);
    }
    EXPECT_EQ(pixel, width * height) << "the runs pass the glyph's last pixel";
    return drawn;
  }

 private:
  std::uint32_t Word(std::size_t at) const { return std::uint32_t{bytes_.at(at)} << 8 | bytes_.at(at + 1); }
  unsigned Bits(unsigned count) const {
    unsigned value = 0;
    for (unsigned bit = 0; bit < count; ++bit, ++bit_) {
      const unsigned byte = bytes_.at(bit_ / 8);
      value |= (byte >> (bit_ % 8) & 1u) << bit;
    }
    return value;
  }
  int Signed(unsigned count) const { return static_cast<int>(Bits(count)) - (1 << (count - 1)); }

  std::vector<std::uint8_t> bytes_;
  mutable std::size_t bit_ = 0;
};

struct DrawnFontCase {
  const char* label;
  const char* file;
  int pixelSize;
  const char* chars;
};

class U8g2DrawnFont : public ::testing::TestWithParam<DrawnFontCase> {};

TEST_P(U8g2DrawnFont, DrawsEveryGlyphAsTheFontDoes) {
  const InkFont font = DejaVu(GetParam().file, GetParam().pixelSize, GetParam().chars);
  ASSERT_FALSE(font.glyphs.empty());
  const U8g2Bytes bytes = EncodeU8g2Font(font);
  ASSERT_TRUE(bytes.bytes) << bytes.message;
  const DocumentedFont documented(*bytes.bytes);
  for (const InkGlyph& glyph : font.glyphs) {
    SCOPED_TRACE(CodeDescription(glyph.code));
    const auto bits = documented.GlyphBits(glyph.code);
    ASSERT_TRUE(bits);
    EXPECT_EQ(documented.Draw(*bits), DrawnOf(glyph));
  }
  // A code the font lacks is found nowhere, below 256 and above it.
  for (const std::uint32_t lacked : {0x01u, 0x7Fu, 0xFFFDu}) {
    const bool held = std::any_of(font.glyphs.begin(), font.glyphs.end(),
                                  [lacked](const InkGlyph& glyph) { return glyph.code == lacked; });
    if (!held) {
      EXPECT_FALSE(documented.GlyphBits(lacked)) << lacked;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, U8g2DrawnFont,
    ::testing::Values(DrawnFontCase{"ascii", "DejaVuSans.ttf", 12, "32-126"},
                      // Above 101 glyphs over 255 the lookup table has more than one entry.
                      DrawnFontCase{"latin_greek_cyrillic", "DejaVuSans.ttf", 12,
                                    "32-126,0xA0-0x17F,0x370-0x3FF,0x400-0x4FF,0x2190-0x21FF"},
                      DrawnFontCase{"mono_bold_boxes", "DejaVuSansMono-Bold.ttf", 8, "32-126,0x2500-0x257F"},
                      DrawnFontCase{"serif_large", "DejaVuSerif.ttf", 24, "32-126,0xB0"},
                      DrawnFontCase{"no_a_nor_small_a", "DejaVuSans.ttf", 10, "0x21-0x3F,0x5B-0x60,0x7B-0x7E"}),
    [](const ::testing::TestParamInfo<DrawnFontCase>& entry) { return std::string(entry.param.label); });

// ---- bytes worked out by hand ----

// '!' one column of two black rows, advance 2. Fields: width 1 bit, height
// 2, x 1, y 1, advance 3 (2 needs a sign). The two runs (0 white, 1 black),
// the second a repeat, cost as few bits with runs of 1 bit as of more, and
// the first such width is taken: bits w=1 h=10 x=1 y=1 adv=011 (2 + 4, low
// bit first) make 0xDD; the pair 0,1 then 1 (again) then 0 (end) make 0x06.
InkFont Exclamation() {
  InkFont font;
  font.glyphs.push_back({'!', 1, 2, {1, 1}, 0, 0, 2});
  return font;
}

const std::vector<std::uint8_t> kExclamationBytes = {
    1,   0, 1,    1,    1, 2, 1, 1, 3,  // count, mode, run bits, field bits
    1,   2, 0,    0,                    // the box around all glyphs
    0,   0, 0,    0,                    // no 'A', '1', 'g' nor '('
    0,   4, 0,    4,    0, 6,           // nothing from 'A' nor 'a' on: the end; the codes above 255
    '!', 4, 0xDD, 0x06,                 // the glyph
    0,   0,                             // the end of codes 0-255
    0,   4, 0xFF, 0xFF,                 // the lookup table's one entry, past itself
    0,   0,                             // no glyph above 255
};

TEST(U8g2Font, WritesBytesWorkedOutByHand) {
  const U8g2Bytes bytes = EncodeU8g2Font(Exclamation());
  ASSERT_TRUE(bytes.bytes) << bytes.message;
  EXPECT_EQ(*bytes.bytes, kExclamationBytes);
}

// A glyph above 255 has a two-byte code; an empty one, its width 0, no
// runs at all. Fields: width 1, height 1, x 1, y 1, advance 3.
// ' ': w=0 h=0 x=1 y=1 adv=111 (3 + 4): 0b1111100 = 0x7C.
// U+0100: w=1 h=1 x=1 y=1 adv=101 (1 + 4), then the pair's 0 (white):
// 0b01011111 = 0x5F; its 1 (black) and the end's 0: 0x01 (runs of 1 bit,
// the first of the widths that make 2 bytes).
InkFont SpaceAndAmacron() {
  InkFont font;
  font.glyphs.push_back({' ', 0, 0, {}, 0, 0, 3});
  font.glyphs.push_back({0x100, 1, 1, {1}, 0, 0, 1});
  return font;
}

const std::vector<std::uint8_t> kSpaceAndAmacronBytes = {
    2,   0, 1,    1, 1, 1, 1, 1,    3,    1,    1,    0, 0,    0,    0, 0,
    0,   0, 3,    0, 3, 0, 5,  // the ends of codes 0-255 and the section above
    ' ', 3, 0x7C, 0, 0, 0, 4, 0xFF, 0xFF, 0x01, 0x00, 5, 0x5F, 0x01, 0, 0,
};

TEST(U8g2Font, WritesAGlyphAbove255AndABlankOneByHand) {
  const U8g2Bytes bytes = EncodeU8g2Font(SpaceAndAmacron());
  ASSERT_TRUE(bytes.bytes) << bytes.message;
  EXPECT_EQ(*bytes.bytes, kSpaceAndAmacronBytes);
  const InkFontResult back = ReadU8g2Bytes(kSpaceAndAmacronBytes, "f");
  ASSERT_TRUE(back.font) << back.message;
  EXPECT_EQ(back.font->glyphs, SpaceAndAmacron().glyphs);
}

TEST(U8g2Font, WritesTheCTextAsU8g2sOwnFonts) {
  const FontText text = WriteU8g2Font(Exclamation(), "tiny");
  ASSERT_TRUE(text.text) << text.message;
  EXPECT_EQ(*text.text,
            "/* tiny: a u8g2 font of 1 glyph. U8G2_FONT_SECTION comes from u8g2.h\n"
            "   (U8g2lib.h in a sketch): include that before this file. */\n"
            "#include <stdint.h>\n"
            "#ifndef U8G2_FONT_SECTION\n"
            "#error \"include u8g2.h (U8g2lib.h in a sketch) before this font\"\n"
            "#endif\n"
            "const uint8_t tiny[35] U8G2_FONT_SECTION(\"tiny\") =\n"
            "  \"\\1\\0\\1\\1\\1\\2\\1\\1\\3\\1\\2\\0\\0\\0\\0\\0\\0\\0\\4\\0\\4\\0\\6!\\4\\335\\6\\0\\0\\0\\4\\377\"\n"
            "  \"\\377\\0\";\n");
}

// Digits and '?' are escaped, lest they join an octal escape or start a
// trigraph; the last byte, 0, is the literal's own NUL.
TEST(U8g2Font, EscapesWhatCWouldReadOtherwise) {
  const std::vector<std::uint8_t> bytes = {'7', '?', '"', '\\', 'a', 0x7F, 0x80, 0};
  EXPECT_EQ(U8g2FontText(bytes, "f", 0).substr(U8g2FontText(bytes, "f", 0).find("=\n")),
            "=\n  \"\\67\\77\\42\\134a\\177\\200\";\n");
}

// ---- round trips ----

// Exported, then imported: the same ink at the same places and the same
// advances (each glyph cut to its ink, as the format keeps it). The format
// has no pixel size, line height nor source: import takes the ascent and
// descent of the glyphs' ink, their sum as both, and the file as source.
void ExpectRoundTrip(const TempFolder& folder, const std::vector<std::string>& exportArguments,
                     const InkFont& expected) {
  const auto exported = RunCli(exportArguments);
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  const std::string file = folder.Write("font.h", exported.out);
  const auto imported = RunCli({"font-import", "--format", "u8g2", file});
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  const InkFontResult back = ReadInkSheet(imported.out);
  ASSERT_TRUE(back.font) << back.message;
  ASSERT_EQ(back.font->glyphs.size(), expected.glyphs.size());
  for (std::size_t index = 0; index < expected.glyphs.size(); ++index) {
    EXPECT_EQ(back.font->glyphs[index], InkOnly(expected.glyphs[index]));
  }
  EXPECT_EQ(back.font->source, "font.h");
}

TEST(U8g2Font, RoundTripsEveryGlyphOfDejaVuSansAt12Pixels) {
  const std::string file = std::string(kFontFolder) + "DejaVuSans.ttf";
  const InkFont font = DejaVu("DejaVuSans.ttf", 12, "0-0xFFFD");
  EXPECT_GT(font.glyphs.size(), 5000u);
  TempFolder folder;
  ExpectRoundTrip(
      folder,
      {"font-export", "--format", "u8g2", "--pixel-size", "12", "--chars", "0-0xFFFD", "--missing", "skip", file},
      font);
}

TEST(U8g2Font, RoundTripsABdfFont) {
  TempFolder folder;
  // A descender, ink left of the pen, a blank glyph with offsets, a code
  // above 255 and one whose box has blank edges.
  const std::string bdf =
      folder.Write("made.bdf",
                   "STARTFONT 2.1\nFONT -misc-made-medium-r-normal--8-80-72-72-p-0-iso10646-1\n"
                   "SIZE 8 72 72\nFONTBOUNDINGBOX 6 9 -1 -2\n"
                   "STARTPROPERTIES 2\nFONT_ASCENT 7\nFONT_DESCENT 2\nENDPROPERTIES\nCHARS 5\n"
                   "STARTCHAR space\nENCODING 32\nSWIDTH 500 0\nDWIDTH 4 0\nBBX 2 2 1 1\nBITMAP\n00\n00\n"
                   "ENDCHAR\n"
                   "STARTCHAR g\nENCODING 103\nSWIDTH 500 0\nDWIDTH 5 0\nBBX 4 6 0 -2\nBITMAP\n"
                   "70\n90\n90\n70\n10\nE0\nENDCHAR\n"
                   "STARTCHAR j\nENCODING 106\nSWIDTH 500 0\nDWIDTH 3 0\nBBX 3 9 -1 -2\nBITMAP\n"
                   "20\n00\n20\n20\n20\n20\n20\n20\nC0\nENDCHAR\n"
                   "STARTCHAR Amacron\nENCODING 256\nSWIDTH 500 0\nDWIDTH 6 0\nBBX 5 8 0 0\nBITMAP\n"
                   "70\n00\n20\n50\n88\nF8\n88\n88\nENDCHAR\n"
                   "STARTCHAR frame\nENCODING 9633\nSWIDTH 500 0\nDWIDTH 6 0\nBBX 6 6 0 0\nBITMAP\n"
                   "00\n78\n48\n48\n78\n00\nENDCHAR\nENDFONT\n");
  const InkFontResult font = ReadFontSource(FileBytes(bdf), {std::nullopt, std::nullopt});
  ASSERT_TRUE(font.font) << font.message;
  ASSERT_EQ(font.font->glyphs.size(), 5u);
  ExpectRoundTrip(folder, {"font-export", "--format", "u8g2", bdf}, *font.font);
}

// ---- names ----

struct NameCase {
  const char* label;
  std::vector<std::string> options;
  std::string file;  // in the test's folder; empty: standard input
  std::string declaration;
};

TEST(U8g2Font, NamesTheArrayByNameFileOrFont) {
  const NameCase cases[] = {
      {"given", {"--name", "clock_font"}, "Sans 12.txt", "] U8G2_FONT_SECTION(\"clock_font\") =\n"},
      {"from the file", {}, "Sans 12.txt", "const uint8_t Sans_12["},
      {"a file of a digit", {}, "12.txt", "const uint8_t _12["},
      {"standard input", {}, "", "const uint8_t font["},
  };
  TempFolder folder;
  const std::string sheet = "font F\npixel-size 8\nascent 7\ndescent 1\n\n'.' advance 2\n# _\n";
  for (const NameCase& entry : cases) {
    SCOPED_TRACE(entry.label);
    std::vector<std::string> arguments = {"font-export", "--format", "u8g2"};
    arguments.insert(arguments.end(), entry.options.begin(), entry.options.end());
    arguments.push_back(entry.file.empty() ? "-" : folder.Write(entry.file, sheet));
    const auto run = RunCli(arguments, sheet);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(entry.declaration), std::string::npos) << run.out;
  }
}

// ---- the limits ----

struct LimitCase {
  const char* label;
  std::vector<InkGlyph> glyphs;
  std::string message;  // empty: the font is written
};

InkGlyph Filled(std::uint32_t code, int width, int height, int x, int y, int advance) {
  return {code, width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), 1), x, y, advance};
}

// Pixels of noise, which no runs shorten much.
InkGlyph Noise(int side, unsigned seed) {
  InkGlyph glyph = Filled('#', side, side, 0, 0, side);
  std::mt19937 random(seed);
  for (std::uint8_t& pixel : glyph.pixels) pixel = static_cast<std::uint8_t>(random() & 1u);
  return glyph;
}

class U8g2Limits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(U8g2Limits, RefusesOnePastEachLimit) {
  InkFont font;
  font.glyphs = GetParam().glyphs;
  const FontText text = WriteU8g2Font(font, "f");
  if (GetParam().message.empty()) {
    EXPECT_TRUE(text.text) << text.message;
    return;
  }
  EXPECT_FALSE(text.text);
  EXPECT_EQ(text.failure, FontFailure::Unsuitable);
  EXPECT_EQ(text.message, GetParam().message);
}

const std::string kOutside = ", outside the -128 to 127 u8g2 holds";

INSTANTIATE_TEST_SUITE_P(
    Glyphs, U8g2Limits,
    ::testing::Values(
        LimitCase{"last_code", {Filled(0xFFFD, 1, 1, 0, 0, 1)}, ""},
        LimitCase{"code",
                  {Filled(0xFFFE, 1, 1, 0, 0, 1)},
                  "the glyph of 0xFFFE is beyond 0xFFFD, the last code u8g2 draws (U+FFFE and U+FFFF mark the ends "
                  "of its UTF-8 reading)"},
        LimitCase{"widest", {Filled('-', 127, 1, 0, 0, 127)}, ""},
        LimitCase{"width",
                  {Filled('-', 128, 1, 0, 0, 127)},
                  "the width of the glyph of 0x2D '-' is 128, outside the 0 to 127 u8g2 holds"},
        LimitCase{"height",
                  {Filled('|', 1, 128, 0, -64, 2)},
                  "the height of the glyph of 0x7C '|' is 128, outside the 0 to 127 u8g2 holds"},
        LimitCase{"left", {Filled('.', 1, 1, -129, 0, 2)}, "the x offset of the glyph of 0x2E '.' is -129" + kOutside},
        LimitCase{"right", {Filled('.', 1, 1, 128, 0, 2)}, "the x offset of the glyph of 0x2E '.' is 128" + kOutside},
        LimitCase{"below", {Filled('.', 1, 1, 0, -129, 2)}, "the y offset of the glyph of 0x2E '.' is -129" + kOutside},
        LimitCase{"above", {Filled('.', 1, 1, 0, 128, 2)}, "the y offset of the glyph of 0x2E '.' is 128" + kOutside},
        LimitCase{"advance", {Filled('.', 1, 1, 0, 0, 128)}, "the advance of the glyph of 0x2E '.' is 128" + kOutside},
        LimitCase{
            "backwards", {Filled('.', 1, 1, 0, 0, -129)}, "the advance of the glyph of 0x2E '.' is -129" + kOutside},
        LimitCase{"box_widest", {Filled('a', 1, 1, -64, 0, 1), Filled('b', 1, 1, 62, 0, 1)}, ""},
        LimitCase{"box_width",
                  {Filled('a', 1, 1, -64, 0, 1), Filled('b', 1, 1, 63, 0, 1)},
                  "the width of the box around all glyphs is 128" + kOutside},
        LimitCase{"ascent_of_a", {Filled('A', 1, 2, 0, 126, 1)}, "the ascent of 'A' is 128" + kOutside},
        LimitCase{"many_bytes", {Noise(24, 1)}, ""},
        LimitCase{"bytes",
                  {Noise(64, 1)},
                  "the glyph of 0x23 '#' takes at least 760 bytes, more than the 255 u8g2 gives a glyph"}),
    [](const ::testing::TestParamInfo<LimitCase>& entry) { return std::string(entry.param.label); });

// Nothing is written for a font the format cannot hold; status 4.
TEST(U8g2Font, CommandLineWritesNothingForAFontTooLarge) {
  const auto run = RunCli({"font-export", "--format", "u8g2", "-"},
                          "font F\npixel-size 8\nascent 7\ndescent 1\n\n'.' advance 200\n# _\n");
  EXPECT_EQ(run.exitCode, 4);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "glyphwright-cli: standard input: the advance of the glyph of 0x2E '.' is 200" + kOutside + "\n");
}

// ---- the C text through the compilers ----

TEST(U8g2Font, TheCTextCompilesAsC99AndCxx) {
  TempFolder folder;
  const InkFont font = DejaVu("DejaVuSans.ttf", 12, "32-126,0xB0,0x410-0x44F");
  const U8g2Bytes bytes = EncodeU8g2Font(font);
  ASSERT_TRUE(bytes.bytes);
  const FontText text = WriteU8g2Font(font, "dejavu12");
  ASSERT_TRUE(text.text);
  folder.Write("dejavu12.h", *text.text);
  // A stand-in for u8g2.h: the section is where the includer says.
  const std::string program =
      "#include <stdio.h>\n"
      "#define U8G2_FONT_SECTION(name)\n"
      "#include \"dejavu12.h\"\n"
      "int main(void) {\n"
      "  unsigned long i;\n"
      "  for (i = 0; i < sizeof dejavu12; ++i) printf(\"%02X\", dejavu12[i]);\n"
      "  printf(\"\\n\");\n"
      "  return 0;\n"
      "}\n";
  folder.Write("main.c", program);
  folder.Write("main.cpp", program);
  std::string expected;
  for (const std::uint8_t byte : *bytes.bytes) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", byte);
    expected += hex;
  }
  const std::pair<std::string, std::string> compilers[] = {{C_COMPILER, "-std=c99 main.c"},
                                                           {CXX_COMPILER, "-std=c++11 main.cpp"}};
  for (const auto& [compiler, source] : compilers) {
    SCOPED_TRACE(source);
    const std::string binary = folder.Path() + "/print";
    const std::string compile = "cd '" + folder.Path() + "' && '" + compiler +
                                "' -Wall -Wextra -pedantic -Werror -o print " + source + " > compile.txt 2>&1";
    ASSERT_EQ(std::system(compile.c_str()), 0) << FileBytes(folder.Path() + "/compile.txt");
    ASSERT_EQ(std::system(("'" + binary + "' > '" + folder.Path() + "/out.txt'").c_str()), 0);
    EXPECT_EQ(FileBytes(folder.Path() + "/out.txt"), expected + "\n");
  }
}

// ---- reading ----

// The hand-made bytes as a brace list, with comments and a declaration of
// another tool's.
TEST(U8g2Font, ReadsABraceListOfBytes) {
  std::string text = "/* made elsewhere */\nstatic const unsigned char tiny_font[] PROGMEM = {\n";
  for (const std::uint8_t byte : kExclamationBytes) {
    char value[8];
    std::snprintf(value, sizeof value, " 0x%02X,", byte);
    text += value;
  }
  text += " // the end\n};\n";
  const InkFontResult read = ReadU8g2Font(text);
  ASSERT_TRUE(read.font) << read.message;
  EXPECT_EQ(read.font->name, "tiny_font");
  EXPECT_EQ(read.font->glyphs, Exclamation().glyphs);
  EXPECT_EQ(read.font->ascent, 2);
  EXPECT_EQ(read.font->descent, 0);
}

// A string split over lines, with octal, hex and simple escapes, after
// declarations of other things.
TEST(U8g2Font, ReadsAStringSplitOverLines) {
  const InkFontResult read = ReadU8g2Font(
      "#include <stdint.h>\n"
      "static const int sizes[2] = 3;\n"
      "const uint8_t tiny[35] U8G2_FONT_SECTION(\"tiny\") =\n"
      "  \"\\1\\0\\1\\1\\1\\2\\1\\1\\3\\1\\2\\0\\0\\0\\0\\0\\0\"  /* the header */\n"
      "  \"\\0\\4\\0\\4\\0\\6!\\4\\xdd\\6\\0\\0\\0\\4\\377\\xFF\\0\";\n");
  ASSERT_TRUE(read.font) << read.message;
  EXPECT_EQ(read.font->name, "tiny");
  EXPECT_EQ(read.font->glyphs, Exclamation().glyphs);
}

struct ReadErrorCase {
  const char* label;
  std::string text;
  FontFailure failure;
  std::string message;
};

// Hand-made bytes with some changed, as a string literal.
std::string Changed(const std::vector<std::pair<std::size_t, int>>& changes, std::size_t keep = 0,
                    const std::vector<std::uint8_t>& base = kExclamationBytes) {
  std::vector<std::uint8_t> bytes = base;
  for (const auto& [at, value] : changes) bytes[at] = static_cast<std::uint8_t>(value);
  if (keep != 0) bytes.resize(keep);
  std::string text = "const uint8_t f[] = \"";
  for (const std::uint8_t byte : bytes)
    text += "\\" + std::to_string(byte / 64) + std::to_string(byte / 8 % 8) + std::to_string(byte % 8);
  return text + "\";\n";
}

class U8g2ReadErrors : public ::testing::TestWithParam<ReadErrorCase> {};

TEST_P(U8g2ReadErrors, SaysWhatIsWrongAndWhere) {
  const InkFontResult read = ReadU8g2Font(GetParam().text);
  EXPECT_FALSE(read.font);
  EXPECT_EQ(read.failure, GetParam().failure);
  EXPECT_EQ(read.message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, U8g2ReadErrors,
    ::testing::Values(
        ReadErrorCase{"no_font", "int main(void) { return 0; }\n", FontFailure::Malformed,
                      "line 2, column 1: no string literal nor '{' after an '=': this is no u8g2 font"},
        ReadErrorCase{"a_number", "const int f = 5;\n", FontFailure::Malformed,
                      "line 2, column 1: no string literal nor '{' after an '=': this is no u8g2 font"},
        ReadErrorCase{"wide_escape", "const char f[] = \"\\x100\";\n", FontFailure::Malformed,
                      "line 1, column 18: an escape beyond a byte: \\x100"},
        ReadErrorCase{"unclosed", "const char f[] = \"abc\n", FontFailure::Malformed,
                      "line 1, column 18: a string literal without its closing quote"},
        ReadErrorCase{"header", Changed({}, 10), FontFailure::Malformed,
                      "byte 11: the data ends inside the 23-byte header"},
        ReadErrorCase{"field_bits", Changed({{6, 0}}), FontFailure::Malformed,
                      "byte 6: the bits of an x offset, 0, is outside 1 to 8"},
        ReadErrorCase{"truncated_glyph", Changed({}, 25), FontFailure::Malformed,
                      "byte 24: the glyph of 0x21 '!' claims 4 bytes, which pass the data's end"},
        ReadErrorCase{"glyph_count", Changed({{24, 1}}), FontFailure::Malformed,
                      "byte 24: the glyph of 0x21 '!' claims 1 bytes, which its own code and count exceed"},
        ReadErrorCase{"runs_past_pixels", Changed({{5, 1}}), FontFailure::Malformed,
                      "byte 23: the glyph of 0x21 '!': its runs pass its 0 pixels"},
        ReadErrorCase{"bits_end", Changed({{24, 3}}), FontFailure::Malformed,
                      "byte 23: the glyph of 0x21 '!': the bits end inside its runs"},
        ReadErrorCase{"start_of_a", Changed({{18, 1}}), FontFailure::Malformed,
                      "byte 17: the start of the codes from 0x41 'A' on, byte 24, is not where their first glyph "
                      "starts"},
        ReadErrorCase{"unicode_beyond", Changed({{21, 1}}), FontFailure::Malformed,
                      "byte 285: the lookup table of codes above 255 ends without its entry of 0xFFFF"},
        // A glyph of 0 bytes, where u8g2 would jump by 0 for ever.
        ReadErrorCase{"zero_jump", Changed({{34, 0}}, 0, kSpaceAndAmacronBytes), FontFailure::Malformed,
                      "byte 34: the glyph of 0x100 claims 0 bytes, which its own code and count exceed"},
        ReadErrorCase{"no_end", Changed({}, 33), FontFailure::Malformed,
                      "byte 33: the data ends inside the glyphs of codes above 255"}),
    [](const ::testing::TestParamInfo<ReadErrorCase>& entry) { return std::string(entry.param.label); });

}  // namespace
}  // namespace glyphwright

// Adafruit GFX fonts: the bytes of a few glyphs worked out by hand, the
// output drawn by a C program as gfxfont.h documents the structures, round
// trips, the limits of GFX's fields, what the reader takes and refuses, and
// the command line.
#include "gfx_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "cli_test_support.h"
#include "font_file.h"
#include "font_source.h"
#include "font_test_support.h"
#include "ink_sheet.h"

namespace glyphwright {
namespace {

using testing::FileBytes;
using testing::kDejaVuSans;
using testing::Lines;
using testing::RunCli;
using testing::TempFolder;

InkFont SheetFont(const std::vector<std::string>& lines) {
  const InkFontResult font = ReadInkSheet(Lines(lines));
  EXPECT_TRUE(font.font) << font.message;
  return font.font.value_or(InkFont{});
}

InkFont DejaVuAscii() {
  std::vector<std::uint32_t> codes;
  for (std::uint32_t code = 0x20; code <= 0x7E; ++code) codes.push_back(code);
  const InkFontResult font = ReadFontFile(FileBytes(kDejaVuSans), {12, codes});
  EXPECT_TRUE(font.font) << font.message;
  return font.font.value_or(InkFont{});
}

// A BDF font with what a GFX font must keep: ink below the baseline and
// left of the pen, a glyph wider than a byte, a glyph without ink, a gap
// in the codes and a code above 0xFF.
InkFont MadeBdfFont() {
  const InkFontResult font = ReadFontSource(Lines({
                                                "STARTFONT 2.1",
                                                "FONT -misc-made-medium-r-normal--10-100-75-75-p-60-iso10646-1",
                                                "SIZE 10 75 75",
                                                "FONTBOUNDINGBOX 10 9 -1 -2",
                                                "STARTPROPERTIES 2",
                                                "FONT_ASCENT 8",
                                                "FONT_DESCENT 2",
                                                "ENDPROPERTIES",
                                                "CHARS 4",
                                                "STARTCHAR space",
                                                "ENCODING 32",
                                                "SWIDTH 400 0",
                                                "DWIDTH 4 0",
                                                "BBX 0 0 0 0",
                                                "BITMAP",
                                                "ENDCHAR",
                                                "STARTCHAR j",
                                                "ENCODING 106",
                                                "SWIDTH 300 0",
                                                "DWIDTH 3 0",
                                                "BBX 3 7 -1 -2",
                                                "BITMAP",
                                                "20",
                                                "00",
                                                "20",
                                                "20",
                                                "20",
                                                "20",
                                                "C0",
                                                "ENDCHAR",
                                                "STARTCHAR wide",
                                                "ENCODING 109",
                                                "SWIDTH 1000 0",
                                                "DWIDTH 11 0",
                                                "BBX 10 5 0 0",
                                                "BITMAP",
                                                "FFC0",
                                                "8440",
                                                "8440",
                                                "8440",
                                                "8440",
                                                "ENDCHAR",
                                                "STARTCHAR smile",
                                                "ENCODING 300",
                                                "SWIDTH 900 0",
                                                "DWIDTH 9 0",
                                                "BBX 7 7 1 1",
                                                "BITMAP",
                                                "7C",
                                                "82",
                                                "AA",
                                                "82",
                                                "BA",
                                                "82",
                                                "7C",
                                                "ENDCHAR",
                                                "ENDFONT",
                                            }),
                                            {});
  EXPECT_TRUE(font.font) << font.message;
  return font.font.value_or(InkFont{});
}

std::string WrittenText(const InkFont& font, const std::string& name) {
  const FontText text = WriteGfxFont(font, name);
  EXPECT_TRUE(text.text) << text.message;
  return text.text.value_or("");
}

// ---- Bytes worked out by hand ----

// '!' and '#' with a gap between them: the sheet of the font that the
// bytes below are worked out for, and that the reader gives back.
std::vector<std::string> MarksSheet(const std::string& name, int pixelSize) {
  return {"font " + name,
          "pixel-size " + std::to_string(pixelSize),
          "ascent 5",
          "descent 1",
          "line-height 7",
          "",
          "'!' advance 2",
          "#",
          "#",
          "#",
          ".",
          "# _",
          "",
          "'#' advance 4 offset 1 -1",
          ".#.",
          "### _",
          ".#."};
}

// '!': a column of five, the fourth white: 1110 1 -> 0xE8. '#': a cross of
// three by three, one row below the baseline: 010 111 010 -> 0101 1101,
// 0 -> 0x5D 0x00. The cursor stands on the row above the baseline, so the
// top row of '!' (five rows up from its bottom on the baseline) is -4 and
// that of '#' (two rows up from one below) -1. '"' between them is a gap.
TEST(GfxFontWriter, WritesBytesAndRecordsWorkedOutByHand) {
  const InkFont font = SheetFont(MarksSheet("Marks", 6));
  EXPECT_EQ(WrittenText(font, "Marks"), Lines({
                                            "#pragma once",
                                            "#include <Adafruit_GFX.h>",
                                            "",
                                            "const uint8_t MarksBitmaps[] PROGMEM = {",
                                            "  0xE8, 0x5D, 0x00",
                                            "};",
                                            "",
                                            "const GFXglyph MarksGlyphs[] PROGMEM = {",
                                            "  {     0,   1,   5,   2,    0,   -4 },  /* 0x21 '!' */",
                                            "  {     1,   0,   0,   0,    0,    0 },  /* 0x22 '\"', no glyph */",
                                            "  {     1,   3,   3,   4,    1,   -1 }   /* 0x23 '#' */",
                                            "};",
                                            "",
                                            "const GFXfont Marks PROGMEM = {",
                                            "  (uint8_t  *)MarksBitmaps,",
                                            "  (GFXglyph *)MarksGlyphs,",
                                            "  0x21, 0x23, 7 };",
                                            "",
                                            "/* Approx. 31 bytes */",
                                        }));
}

struct PackingCase {
  const char* label;
  std::vector<std::string> glyphs;  // the sheet's glyphs, after its header
  std::string bitmapLines;          // what the bitmap's braces hold
};

class GfxPacking : public ::testing::TestWithParam<PackingCase> {};

// Rows run on bit after bit, across bytes, and only a glyph's end pads its
// byte; each glyph starts on a byte of its own; twelve bytes a line.
TEST_P(GfxPacking, PacksRowsBitAfterBit) {
  std::vector<std::string> sheet = {"font P", "pixel-size 8", "ascent 8", "descent 0", ""};
  sheet.insert(sheet.end(), GetParam().glyphs.begin(), GetParam().glyphs.end());
  const std::string text = WrittenText(SheetFont(sheet), "P");
  const std::string head = "const uint8_t PBitmaps[] PROGMEM = {\n";
  const std::size_t start = text.find(head);
  ASSERT_NE(start, std::string::npos) << text;
  const std::size_t end = text.find("};", start);
  EXPECT_EQ(text.substr(start + head.size(), end - start - head.size()), GetParam().bitmapLines);
}

INSTANTIATE_TEST_SUITE_P(
    Glyphs, GfxPacking,
    ::testing::Values(
        // 9 + 9 bits: 1111 1111, 1 1111 111, 11 -> FF FF C0.
        PackingCase{"rows across bytes", {"'A' advance 9", "#########", "######### _"}, "  0xFF, 0xFF, 0xC0\n"},
        // 10 10 01 -> 1010 01 -> A4; then #. .# -> 1001 -> 90.
        PackingCase{"each glyph from its own byte",
                    {"'A' advance 3", "#.", "#.", ".# _", "", "'B' advance 3", "#.", ".# _"},
                    "  0xA4, 0x90\n"},
        PackingCase{"a glyph without ink writes no byte", {"' ' advance 3", "", "'!' advance 2", "# _"}, "  0x80\n"},
        PackingCase{"a font without ink writes one zero byte", {"' ' advance 3"}, "  0x00\n"},
        // 13 bytes of a 13 by 8 block: twelve on the first line.
        PackingCase{"twelve bytes a line",
                    {"'A' advance 13", "#############", "#############", "#############", "#############",
                     "#############", "#############", "#############", "############# _"},
                    "  0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,\n  0xFF\n"}),
    [](const auto& instance) {
      std::string name = instance.param.label;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// ---- The output drawn as gfxfont.h documents it ----

// gfxfont.h as its comments describe it, with what an Arduino core gives a
// sketch: <stdint.h> and PROGMEM, which ordinary memory stands for here.
constexpr char kStandInGfx[] =
    "#ifndef STAND_IN_GFX_H\n"
    "#define STAND_IN_GFX_H\n"
    "#include <stdint.h>\n"
    "#define PROGMEM\n"
    "typedef struct {\n"
    "  uint16_t bitmapOffset;\n"
    "  uint8_t width;\n"
    "  uint8_t height;\n"
    "  uint8_t xAdvance;\n"
    "  int8_t xOffset;\n"
    "  int8_t yOffset;\n"
    "} GFXglyph;\n"
    "typedef struct {\n"
    "  uint8_t *bitmap;\n"
    "  GFXglyph *glyph;\n"
    "  uint16_t first;\n"
    "  uint16_t last;\n"
    "  uint8_t yAdvance;\n"
    "} GFXfont;\n"
    "#endif\n";

// Prints every code of the font: its advance and the pixels it sets, as
// x and y from the cursor, x rightwards, y downwards, in the order a
// display draws them: the glyph's rows from its top, each read on from the
// bits of the row before, the top bit of each byte first.
constexpr char kDrawingProgram[] =
    "#include <stdio.h>\n"
    "#include \"font.h\"\n"
    "int main(void) {\n"
    "  const GFXfont *font = &Drawn;\n"
    "  unsigned code;\n"
    "  printf(\"line %u\\n\", (unsigned)font->yAdvance);\n"
    "  for (code = font->first; code <= font->last; ++code) {\n"
    "    const GFXglyph *glyph = &font->glyph[code - font->first];\n"
    "    const uint8_t *bits = font->bitmap + glyph->bitmapOffset;\n"
    "    unsigned bit = 0, x, y;\n"
    "    printf(\"%04X advance %u:\", code, (unsigned)glyph->xAdvance);\n"
    "    for (y = 0; y < glyph->height; ++y) {\n"
    "      for (x = 0; x < glyph->width; ++x, ++bit) {\n"
    "        if (bits[bit / 8] & (0x80 >> (bit % 8)))\n"
    "          printf(\" %d,%d\", glyph->xOffset + (int)x, glyph->yOffset + (int)y);\n"
    "      }\n"
    "    }\n"
    "    printf(\"\\n\");\n"
    "  }\n"
    "  return 0;\n"
    "}\n";

// What the program should print for the font: a code without a glyph has
// advance 0. The ink's rows stand yOffset above the baseline, and the
// cursor's row is the last row above it: a pixel k rows above the baseline
// is at y = -k from the cursor.
std::string ExpectedDrawing(const InkFont& font) {
  std::string text = "line " + std::to_string(font.lineHeight) + "\n";
  auto glyph = font.glyphs.begin();
  for (std::uint32_t code = font.glyphs.front().code; code <= font.glyphs.back().code; ++code) {
    char head[32];
    const bool present = glyph->code == code;
    std::snprintf(head, sizeof head, "%04X advance %d:", static_cast<unsigned>(code), present ? glyph->advance : 0);
    text += head;
    for (int row = 0; present && row < glyph->height; ++row) {
      const int rowsAboveBaseline = glyph->yOffset + glyph->height - 1 - row;
      for (int column = 0; column < glyph->width; ++column) {
        if (glyph->IsBlack(column, row)) {
          text += " " + std::to_string(glyph->xOffset + column) + "," + std::to_string(-rowsAboveBaseline);
        }
      }
    }
    text += "\n";
    if (present) ++glyph;
  }
  return text;
}

struct Compiler {
  const char* label;
  std::string command;  // compiler and standard; the files are added
};

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

struct DrawnFont {
  const char* label;
  InkFont (*font)();
};

class GfxDrawing : public ::testing::TestWithParam<std::tuple<DrawnFont, Compiler>> {};

// The text includes Adafruit_GFX.h; a stand-in of that name gives it the
// structures. Every warning is an error, as C and as C++.
TEST_P(GfxDrawing, TheCompiledFontDrawsTheGlyphs) {
  const auto& [drawn, compiler] = GetParam();
  const InkFont font = drawn.font();
  ASSERT_FALSE(font.glyphs.empty());
  TempFolder folder;
  folder.Write("Adafruit_GFX.h", kStandInGfx);
  folder.Write("font.h", WrittenText(font, "Drawn"));
  const std::string source = folder.Write("draw.c", kDrawingProgram);
  const std::string program = folder.Path() + "/draw";
  const std::string output = folder.Path() + "/drawn.txt";
  const std::string compile = compiler.command + " -Wall -Wextra -pedantic -Werror -I " + Quoted(folder.Path()) +
                              " -o " + Quoted(program) + " " + Quoted(source) + " 2>&1";
  ASSERT_EQ(std::system(compile.c_str()), 0) << compile;
  ASSERT_EQ(std::system((Quoted(program) + " > " + Quoted(output)).c_str()), 0);
  EXPECT_EQ(FileBytes(output), ExpectedDrawing(font));
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, GfxDrawing,
    ::testing::Combine(::testing::Values(DrawnFont{"DejaVuSans12", DejaVuAscii}, DrawnFont{"MadeBdf", MadeBdfFont}),
                       ::testing::Values(Compiler{"C99", std::string(C_COMPILER) + " -std=c99 -x c"},
                                         Compiler{"Cxx11", std::string(CXX_COMPILER) + " -std=c++11 -x c++"})),
    [](const auto& instance) {
      return std::string(std::get<0>(instance.param).label) + "_" + std::get<1>(instance.param).label;
    });

// ---- Round trips ----

class GfxRoundTrip : public ::testing::TestWithParam<DrawnFont> {};

// Every glyph comes back as it was. The format keeps no pixel size,
// ascent, descent or source: the pixel size read is the line height, the
// ascent and descent those of the ink, the source empty; the name is the
// C name.
TEST_P(GfxRoundTrip, ReadingTheWrittenFontGivesItsGlyphs) {
  const InkFont font = GetParam().font();
  const InkFontResult back = ReadGfxFont(WrittenText(font, "Trip"));
  ASSERT_TRUE(back.font) << back.message;
  EXPECT_EQ(back.font->glyphs, font.glyphs);
  EXPECT_EQ(back.font->name, "Trip");
  EXPECT_EQ(back.font->lineHeight, font.lineHeight);
  EXPECT_EQ(back.font->pixelSize, font.lineHeight);
  EXPECT_EQ(back.font->source, "");
  int ascent = 0, descent = 0;
  for (const InkGlyph& glyph : font.glyphs) {
    if (glyph.height == 0) continue;
    ascent = std::max(ascent, glyph.yOffset + glyph.height);
    descent = std::max(descent, -glyph.yOffset);
  }
  EXPECT_EQ(back.font->ascent, ascent);
  EXPECT_EQ(back.font->descent, descent);
}

INSTANTIATE_TEST_SUITE_P(Fonts, GfxRoundTrip,
                         ::testing::Values(DrawnFont{"DejaVuSans12", DejaVuAscii}, DrawnFont{"MadeBdf", MadeBdfFont}),
                         [](const auto& instance) { return std::string(instance.param.label); });

// ---- The limits of the fields ----

// All black, half of it below the baseline, so that its top stays within
// a signed byte however tall it is.
InkGlyph BlackGlyph(std::uint32_t code, int width, int height) {
  return {code,   width,
          height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 1),
          0,      -(height / 2),
          width};
}

InkFont FontOf(std::vector<InkGlyph> glyphs, int lineHeight = 10) {
  InkFont font;
  font.name = "Limits";
  font.pixelSize = 10;
  font.lineHeight = lineHeight;
  font.glyphs = std::move(glyphs);
  return font;
}

InkFont WithGlyph(void (*change)(InkGlyph&)) {
  InkGlyph glyph = BlackGlyph('A', 2, 2);
  change(glyph);
  return FontOf({glyph});
}

// Glyphs of 255 by 255, 8129 bytes each, from code 'A' on, then one of
// `lastWidth` by `lastHeight`, then perhaps a space.
InkFont FullBitmap(int lastWidth, int lastHeight, bool spaceAfter) {
  std::vector<InkGlyph> glyphs;
  for (std::uint32_t code = 'A'; code < 'A' + 8; ++code) glyphs.push_back(BlackGlyph(code, 255, 255));
  glyphs.push_back(BlackGlyph('I', lastWidth, lastHeight));
  if (spaceAfter) glyphs.push_back({'J', 0, 0, {}, 0, 0, 3});
  return FontOf(std::move(glyphs));
}

struct LimitCase {
  const char* label;
  InkFont (*font)();
  std::string refusal;  // empty: accepted
};

class GfxLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(GfxLimits, RefusesOnePastEachLimitAndTakesItsEdge) {
  const FontText text = WriteGfxFont(GetParam().font(), "Limits");
  if (GetParam().refusal.empty()) {
    EXPECT_TRUE(text.text) << text.message;
    return;
  }
  EXPECT_FALSE(text.text);
  EXPECT_EQ(text.failure, FontFailure::Unsuitable);
  EXPECT_EQ(text.message, GetParam().refusal);
}

// The bitmap: eight glyphs of 8129 bytes are 65032; 63 by 64 adds 504 to
// make 65536, the most drawChar's 16-bit offset reaches; 37 by 109 adds 505.
// A space after a full bitmap would start at 65536, beyond 16 bits.
INSTANTIATE_TEST_SUITE_P(
    Fields, GfxLimits,
    ::testing::Values(
        LimitCase{"width255", [] { return WithGlyph([](InkGlyph& g) { g = BlackGlyph('A', 255, 1); }); }, ""},
        LimitCase{"width256", [] { return WithGlyph([](InkGlyph& g) { g = BlackGlyph('A', 256, 1); }); },
                  "glyph 0x41 'A': its width 256 does not fit GFXglyph's 8-bit width (0 to 255)"},
        LimitCase{"height255", [] { return WithGlyph([](InkGlyph& g) { g = BlackGlyph('A', 1, 255); }); }, ""},
        LimitCase{"height256", [] { return WithGlyph([](InkGlyph& g) { g = BlackGlyph('A', 1, 256); }); },
                  "glyph 0x41 'A': its height 256 does not fit GFXglyph's 8-bit height (0 to 255)"},
        LimitCase{"advance255", [] { return WithGlyph([](InkGlyph& g) { g.advance = 255; }); }, ""},
        LimitCase{"advance256", [] { return WithGlyph([](InkGlyph& g) { g.advance = 256; }); },
                  "glyph 0x41 'A': its xAdvance 256 does not fit GFXglyph's 8-bit xAdvance (0 to 255)"},
        LimitCase{"advanceNegative", [] { return WithGlyph([](InkGlyph& g) { g.advance = -1; }); },
                  "glyph 0x41 'A': its xAdvance -1 does not fit GFXglyph's 8-bit xAdvance (0 to 255)"},
        LimitCase{"xOffset127", [] { return WithGlyph([](InkGlyph& g) { g.xOffset = 127; }); }, ""},
        LimitCase{"xOffset128", [] { return WithGlyph([](InkGlyph& g) { g.xOffset = 128; }); },
                  "glyph 0x41 'A': its xOffset 128 does not fit GFXglyph's signed 8-bit xOffset (-128 to 127)"},
        LimitCase{"xOffsetMinus128", [] { return WithGlyph([](InkGlyph& g) { g.xOffset = -128; }); }, ""},
        LimitCase{"xOffsetMinus129", [] { return WithGlyph([](InkGlyph& g) { g.xOffset = -129; }); },
                  "glyph 0x41 'A': its xOffset -129 does not fit GFXglyph's signed 8-bit xOffset (-128 to 127)"},
        // A glyph 2 high at yOffset y has its top at 1 - (y + 2): -1 - y.
        LimitCase{"topMinus128", [] { return WithGlyph([](InkGlyph& g) { g.yOffset = 127; }); }, ""},
        LimitCase{"topMinus129", [] { return WithGlyph([](InkGlyph& g) { g.yOffset = 128; }); },
                  "glyph 0x41 'A': its yOffset -129 does not fit GFXglyph's signed 8-bit yOffset (-128 to 127)"},
        LimitCase{"top127", [] { return WithGlyph([](InkGlyph& g) { g.yOffset = -128; }); }, ""},
        LimitCase{"top128", [] { return WithGlyph([](InkGlyph& g) { g.yOffset = -129; }); },
                  "glyph 0x41 'A': its yOffset 128 does not fit GFXglyph's signed 8-bit yOffset (-128 to 127)"},
        LimitCase{"codeFFFF", [] { return WithGlyph([](InkGlyph& g) { g.code = 0xFFFF; }); }, ""},
        LimitCase{"code10000", [] { return WithGlyph([](InkGlyph& g) { g.code = 0x10000; }); },
                  "glyph 0x10000: its code does not fit GFXfont's 16-bit last (0 to 0xFFFF)"},
        LimitCase{"lineHeight255", [] { return FontOf({BlackGlyph('A', 1, 1)}, 255); }, ""},
        LimitCase{"lineHeight256", [] { return FontOf({BlackGlyph('A', 1, 1)}, 256); },
                  "the line height 256 does not fit GFXfont's 8-bit yAdvance (0 to 255)"},
        LimitCase{"bitmap65536", [] { return FullBitmap(63, 64, false); }, ""},
        LimitCase{"bitmap65537", [] { return FullBitmap(37, 109, false); },
                  "glyph 0x49 'I': its bitmap ends at byte 65537, past the 65536 that drawChar's 16-bit offset "
                  "reaches"},
        LimitCase{"offset65536", [] { return FullBitmap(63, 64, true); },
                  "glyph 0x4A 'J': its bitmapOffset 65536 does not fit GFXglyph's 16-bit bitmapOffset (0 to 65535)"},
        LimitCase{"noGlyph", [] { return FontOf({}); }, "the font holds no glyph"}),
    [](const auto& instance) { return std::string(instance.param.label); });

// ---- Reading what other tools write ----

// fontconvert's way: PROGMEM, line comments, casts, hexadecimal first and
// last, the last record without a comma.
constexpr char kFontconvertStyle[] =
    "const uint8_t Tiny5pt7bBitmaps[] PROGMEM = {\n"
    "  0xE8, 0x5D, 0x00 };\n"
    "\n"
    "const GFXglyph Tiny5pt7bGlyphs[] PROGMEM = {\n"
    "  {     0,   1,   5,   2,    0,   -4 },   // 0x21 '!'\n"
    "  {     1,   0,   0,   0,    0,    0 },   // 0x22 '\"'\n"
    "  {     1,   3,   3,   4,    1,   -1 } }; // 0x23 '#'\n"
    "\n"
    "const GFXfont Tiny5pt7b PROGMEM = {\n"
    "  (uint8_t  *)Tiny5pt7bBitmaps,\n"
    "  (GFXglyph *)Tiny5pt7bGlyphs,\n"
    "  0x21, 0x23, 7 };\n"
    "\n"
    "// Approx. 31 bytes\n";

// Another tool's way: the structures pasted in, no PROGMEM, decimal
// values, block comments, trailing commas, &array[0] and no casts, a
// function and a stray initialiser that are none of the font's.
constexpr char kOtherStyle[] =
    "#include <stdint.h>\n"
    "typedef struct { uint16_t bitmapOffset; uint8_t width, height, xAdvance; int8_t xOffset, yOffset; } GFXglyph;\n"
    "typedef struct { uint8_t *bitmap; GFXglyph *glyph; uint16_t first, last; uint8_t yAdvance; } GFXfont;\n"
    "static const int unrelated = { 4 };\n"
    "unsigned char tiny_bitmap[3] = { 232, /* ! */ 93, 0, };\n"
    "GFXglyph tiny_glyphs[] = {\n"
    "  {0,1,5,2,0,-4}, /* ! */\n"
    "  {1,0,0,0,0,+0},\n"
    "  {1,3,3,4,+1,-1}, /* # */\n"
    "};\n"
    "GFXfont const tiny = { &tiny_bitmap[0], tiny_glyphs, 33, 35, 7, };\n"
    "int width(void) { return tiny.glyph[0].width; }\n";

struct ReadCase {
  const char* label;
  const char* text;
  const char* name;
};

class GfxReading : public ::testing::TestWithParam<ReadCase> {};

// Both give the two glyphs worked out by hand above; the code between
// them, of no ink and no advance, is a gap.
TEST_P(GfxReading, ReadsTheFontWhoeverWroteIt) {
  const InkFontResult font = ReadGfxFont(GetParam().text);
  ASSERT_TRUE(font.font) << font.message;
  EXPECT_EQ(font.font->name, GetParam().name);
  EXPECT_EQ(WriteInkSheet(*font.font), Lines(MarksSheet(GetParam().name, 7)));
}

INSTANTIATE_TEST_SUITE_P(Styles, GfxReading,
                         ::testing::Values(ReadCase{"fontconvert", kFontconvertStyle, "Tiny5pt7b"},
                                           ReadCase{"other", kOtherStyle, "tiny"}),
                         [](const auto& instance) { return std::string(instance.param.label); });

// ---- What the reader refuses ----

// A font around the records and values given, for the cases to break.
std::string FontText(const std::string& bitmap, const std::string& glyphs, const std::string& font) {
  return "const uint8_t B[] = {" + bitmap + "};\nconst GFXglyph G[] = {" + glyphs + "};\nconst GFXfont F = {" + font +
         "};\n";
}

struct RefusalCase {
  const char* label;
  std::string text;
  FontFailure failure;
  std::string message;
};

class GfxRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(GfxRefusals, SaysWhatIsWrongAndWhere) {
  const InkFontResult font = ReadGfxFont(GetParam().text);
  EXPECT_FALSE(font.font);
  EXPECT_EQ(font.failure, GetParam().failure);
  EXPECT_EQ(font.message, GetParam().message);
}

const std::string kGood = "{0,1,1,2,0,0}";

INSTANTIATE_TEST_SUITE_P(
    Texts, GfxRefusals,
    ::testing::Values(
        RefusalCase{"noFont", "const uint8_t B[] = {1};\n", FontFailure::Malformed, "the text declares no GFXfont"},
        // The second B would make the glyph's two bytes whole; the first is
        // the one the font names.
        RefusalCase{"firstOfTwoArrays",
                    "const uint8_t B[] = {1};\n" + FontText("1, 2", "{0,3,3,4,0,0}", "B, G, 65, 65, 8"),
                    FontFailure::Malformed,
                    "line 3, column 23: glyph 0x41 'A': its 2 bytes from bitmapOffset 0 pass the end of B, which "
                    "holds 1"},
        RefusalCase{"unclosedComment", "const GFXfont F = { /* 1, 2", FontFailure::Malformed,
                    "line 1, column 21: the comment is never closed"},
        RefusalCase{"unclosedBrace", "const GFXglyph G[] = { {0,1,1,2,0,0}", FontFailure::Malformed,
                    "line 1, column 22: the brace is never closed"},
        RefusalCase{"noBitmap", FontText("1", kGood, "X, G, 65, 65, 8"), FontFailure::Malformed,
                    "line 3, column 20: GFXfont F: its bitmap 'X' is no array the text declares"},
        RefusalCase{"noGlyphs", FontText("1", kGood, "B, B, 65, 65, 8"), FontFailure::Malformed,
                    "line 3, column 23: GFXfont F: its glyph array 'B' is no array the text declares"},
        RefusalCase{"tooFewRecords", FontText("1", kGood, "B, G, 65, 66, 8"), FontFailure::Malformed,
                    "line 3, column 19: GFXfont F: first 0x41 to last 0x42 is 2 glyphs, but G holds 1"},
        RefusalCase{"firstAfterLast", FontText("1", kGood, "B, G, 66, 65, 8"), FontFailure::Malformed,
                    "line 3, column 19: GFXfont F: first 0x42 to last 0x41 is 0 glyphs, but G holds 1"},
        RefusalCase{"last17Bits", FontText("1", kGood, "B, G, 65, 0x10000, 8"), FontFailure::Malformed,
                    "line 3, column 30: GFXfont F: its last '0x10000' is not a number from 0 to 65535"},
        RefusalCase{"yAdvance256", FontText("1", kGood, "B, G, 65, 65, 256"), FontFailure::Malformed,
                    "line 3, column 34: GFXfont F: its yAdvance '256' is not a number from 0 to 255"},
        RefusalCase{"fontFields", FontText("1", kGood, "B, G, 65, 65"), FontFailure::Malformed,
                    "line 3, column 19: these braces hold 4 values, not 5"},
        RefusalCase{"recordFields", FontText("1", "{0,1,1,2,0}", "B, G, 65, 65, 8"), FontFailure::Malformed,
                    "line 2, column 23: these braces hold 5 values, not 6"},
        RefusalCase{"recordTooLong", FontText("1", "{0,1,1,2,0,0,0}", "B, G, 65, 65, 8"), FontFailure::Malformed,
                    "line 2, column 36: more than 6 values in these braces"},
        RefusalCase{"width256", FontText("1", "{0,256,1,2,0,0}", "B, G, 65, 65, 8"), FontFailure::Malformed,
                    "line 2, column 26: glyph record 0: its width 256 does not fit GFXglyph's 8-bit width (0 to 255)"},
        RefusalCase{"negativeHeight", FontText("1", "{0,1,-1,2,0,0}", "B, G, 65, 65, 8"), FontFailure::Malformed,
                    "line 2, column 29: glyph record 0: its height -1 does not fit GFXglyph's 8-bit height (0 to "
                    "255)"},
        RefusalCase{"nameInRecord", FontText("1", "{0,1,1,two,0,0}", "B, G, 65, 65, 8"), FontFailure::Malformed,
                    "line 2, column 30: glyph record 0: 'two' is not a number"},
        RefusalCase{"recordNotBraced", FontText("1", "0,1,1,2,0,0", "B, G, 65, 65, 8"), FontFailure::Malformed,
                    "line 2, column 23: expected '{' to open glyph record 0, found '0'"},
        RefusalCase{"pastTheBitmap", FontText("1", "{0,3,3,4,0,0}", "B, G, 65, 65, 8"), FontFailure::Malformed,
                    "line 2, column 23: glyph 0x41 'A': its 2 bytes from bitmapOffset 0 pass the end of B, which "
                    "holds 1"},
        RefusalCase{"bitmapValue", FontText("256", kGood, "B, G, 65, 65, 8"), FontFailure::Malformed,
                    "line 1, column 22: the value 256 does not fit in a byte"},
        RefusalCase{"badCast", FontText("1", kGood, "(uint8_t 1)B, G, 65, 65, 8"), FontFailure::Malformed,
                    "line 3, column 20: expected a cast such as '(uint8_t *)'"},
        RefusalCase{"stringValue", FontText("1", kGood, "B, G, \"A\", 65, 8"), FontFailure::Malformed,
                    "line 3, column 26: expected a number or an array's name, found '\"A\"'"}),
    [](const auto& instance) { return std::string(instance.param.label); });

// A bitmap of more than 65536 bytes is no GFX bitmap, and is not kept.
TEST(GfxReader, RefusesABitmapBeyondSixteenBitOffsets) {
  std::string bytes;
  for (int index = 0; index <= 65536; ++index) bytes += "0,";
  const InkFontResult font = ReadGfxFont(FontText(bytes, kGood, "B, G, 65, 65, 8"));
  EXPECT_EQ(font.failure, FontFailure::Malformed);
  EXPECT_EQ(font.message,
            "line 1, column 131094: the array holds more than 65536 bytes, more than GFX's 16-bit offsets reach");
}

// Records that all point at one large glyph would make far more pixels
// than the bitmap holds: the reader stops at the model's bound.
TEST(GfxReader, RefusesGlyphsBeyondThePixelBound) {
  std::string bitmap;
  for (int index = 0; index < 8129; ++index) bitmap += "0,";
  std::string records;
  for (int index = 0; index < 300; ++index) records += "{0,255,255,255,0,0},";
  const InkFontResult font = ReadGfxFont(FontText(bitmap, records, "B, G, 1, 300, 8"));
  EXPECT_EQ(font.failure, FontFailure::Unsuitable);
  EXPECT_EQ(font.message.substr(font.message.find(": ") + 2), "the glyphs up to 0x103 hold more than 16777216 pixels");
}

// ---- The command line ----

struct CliCase {
  const char* label;
  std::vector<std::string> arguments;  // FILE stands for the font file
  int exitCode;
  std::string outStart;  // what the output starts with
  std::string err;
};

class GfxCli : public ::testing::TestWithParam<CliCase> {};

TEST_P(GfxCli, NamesTheFontAndSaysWhatIsWrong) {
  TempFolder folder;
  const std::string sheet = folder.Write("my-font 2.txt", Lines({
                                                              "font Sheet",
                                                              "pixel-size 8",
                                                              "ascent 7",
                                                              "descent 1",
                                                              "",
                                                              "'A' advance 300",
                                                              "# _",
                                                              "",
                                                              "'B' advance 3",
                                                              "# _",
                                                          }));
  std::vector<std::string> arguments = GetParam().arguments;
  for (std::string& argument : arguments) {
    if (argument == "FILE") argument = sheet;
  }
  const std::string input = FileBytes(sheet);
  const auto run = RunCli(arguments, input);
  EXPECT_EQ(run.exitCode, GetParam().exitCode);
  EXPECT_EQ(run.out.substr(0, GetParam().outStart.size()), GetParam().outStart);
  std::string err = run.err;
  if (const std::size_t file = err.find(sheet); file != std::string::npos) err.replace(file, sheet.size(), "FILE");
  EXPECT_EQ(err, GetParam().err);
}

const std::string kUsage = "Try 'glyphwright-cli --help'.\n";
const std::string kBitmapsOf = "#pragma once\n#include <Adafruit_GFX.h>\n\nconst uint8_t ";

INSTANTIATE_TEST_SUITE_P(
    Arguments, GfxCli,
    ::testing::Values(
        CliCase{"fileName",
                {"font-export", "--format", "adafruit-gfx", "--chars", "66", "FILE"},
                0,
                kBitmapsOf + "my_font_2Bitmaps[]",
                ""},
        CliCase{"standardInput",
                {"font-export", "--format", "adafruit-gfx", "--chars", "66"},
                0,
                kBitmapsOf + "fontBitmaps[]",
                ""},
        CliCase{"name",
                {"font-export", "--format", "adafruit-gfx", "--chars", "66", "--name", "Big_1", "FILE"},
                0,
                kBitmapsOf + "Big_1Bitmaps[]",
                ""},
        CliCase{"notAnIdentifier",
                {"font-export", "--format", "adafruit-gfx", "--name", "1st", "FILE"},
                64,
                "",
                "glyphwright-cli: --name '1st' is not a C identifier\n" + kUsage},
        CliCase{"keyword",
                {"font-export", "--format", "adafruit-gfx", "--name", "int", "FILE"},
                64,
                "",
                "glyphwright-cli: --name 'int' is not a C identifier\n" + kUsage},
        CliCase{"beyondALimit",
                {"font-export", "--format", "adafruit-gfx", "FILE"},
                4,
                "",
                "glyphwright-cli: FILE: glyph 0x41 'A': its xAdvance 300 does not fit GFXglyph's 8-bit xAdvance (0 "
                "to 255)\n"},
        CliCase{"importNotAFont",
                {"font-import", "--format", "adafruit-gfx", "FILE"},
                3,
                "",
                "glyphwright-cli: FILE: the text declares no GFXfont\n"}),
    [](const auto& instance) { return std::string(instance.param.label); });

// font-import prints the sheet, its source the file and its pixel size
// --pixel-size where given.
TEST(GfxCli, ImportsAFontAsASheet) {
  TempFolder folder;
  const std::string file = folder.Write("tiny.h", kFontconvertStyle);
  const auto run = RunCli({"font-import", "--format", "adafruit-gfx", "--pixel-size", "6", file});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::string head =
      "font Tiny5pt7b\npixel-size 6\nascent 5\ndescent 1\nline-height 7\nsource tiny.h\n\n'!' advance 2\n";
  EXPECT_EQ(run.out.substr(0, head.size()), head);
}

}  // namespace
}  // namespace glyphwright

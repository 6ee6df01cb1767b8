/*
 * Checks WriteBdfFont in two ways. A small ink sheet read by ReadInkSheet must be written as
 * exactly the BDF text expected. A font file read by ReadFontFile at three pixel sizes is written
 * as BDF, read back through ReadFontFile, and must give the same glyphs, name, size, ascent and
 * descent.
 */
#include "bdf_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "font_file.h"
#include "font_test_support.h"
#include "ink_sheet.h"

namespace glyphwright {
namespace {

using testing::Lines;

// The written text shows how the writer derives its values. The hyphen and both quotes in the name
// each become a space, giving "Tiny Sans  Bold ". SWIDTH is the advance in thousandths of the
// pixel size: 3 * 1000 / 8 = 375 and 4 * 1000 / 8 = 500. FONTBOUNDINGBOX matches j's box, since
// the space has an empty box (BBX 0 0 0 0) and no BITMAP rows. Each row becomes one byte, its
// leftmost pixel in the top bit: "..#" is 20 and "##." is C0.
TEST(BdfWriter, WritesEachGlyphsBoxAndWidth) {
  const InkFontResult font = ReadInkSheet(Lines({
      "font Tiny-Sans \"Bold\"",
      "pixel-size 8",
      "ascent 7",
      "descent 2",
      "",
      "' ' advance 3",
      "",
      "'j' advance 4 offset -1 -2",
      "..#",
      "...",
      "..# _",
      "..#",
      "##.",
  }));
  ASSERT_TRUE(font.font) << font.message;
  EXPECT_EQ(WriteBdfFont(*font.font), Lines({
                                          "STARTFONT 2.1",
                                          "FONT -misc-Tiny Sans  Bold -medium-r-normal--8-80-72-72-p-0-iso10646-1",
                                          "SIZE 8 72 72",
                                          "FONTBOUNDINGBOX 3 5 -1 -2",
                                          "STARTPROPERTIES 6",
                                          "FAMILY_NAME \"Tiny Sans  Bold \"",
                                          "PIXEL_SIZE 8",
                                          "FONT_ASCENT 7",
                                          "FONT_DESCENT 2",
                                          "CHARSET_REGISTRY \"ISO10646\"",
                                          "CHARSET_ENCODING \"1\"",
                                          "ENDPROPERTIES",
                                          "CHARS 2",
                                          "STARTCHAR U+0020",
                                          "ENCODING 32",
                                          "SWIDTH 375 0",
                                          "DWIDTH 3 0",
                                          "BBX 0 0 0 0",
                                          "BITMAP",
                                          "ENDCHAR",
                                          "STARTCHAR U+006A",
                                          "ENCODING 106",
                                          "SWIDTH 500 0",
                                          "DWIDTH 4 0",
                                          "BBX 3 5 -1 -2",
                                          "BITMAP",
                                          "20",
                                          "00",
                                          "20",
                                          "20",
                                          "C0",
                                          "ENDCHAR",
                                          "ENDFONT",
                                      }));
}

// What FreeType reads back from our BDF is the font we wrote: every glyph's
// pixels, offsets and advance, and the font's size, ascent and descent.
TEST(BdfWriter, FreeTypeReadsBackTheSameGlyphs) {
  // The test needs this font file at this fixed path on the machine that runs it.
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::uint32_t> codes;
  // The printable ASCII codes 0x20 to 0x7E, plus three codes above them.
  for (std::uint32_t code = 0x20; code <= 0x7E; ++code) codes.push_back(code);
  codes.insert(codes.end(), {0xB0, 0x416, 0x2603});
  for (const int pixelSize : {7, 12, 20}) {
    SCOPED_TRACE(pixelSize);
    // The options give the pixel size and the codes to take from the font.
    const InkFontResult font = ReadFontFile(bytes, {pixelSize, codes});
    ASSERT_TRUE(font.font) << font.message;
    // The BDF is read back with empty options, so size and glyphs come only from the text written.
    const InkFontResult again = ReadFontFile(WriteBdfFont(*font.font), {});
    ASSERT_TRUE(again.font) << again.message;
    EXPECT_EQ(again.font->glyphs, font.font->glyphs);
    EXPECT_EQ(again.font->name, "DejaVu Sans Book");
    EXPECT_EQ(again.font->pixelSize, pixelSize);
    EXPECT_EQ(again.font->ascent, font.font->ascent);
    EXPECT_EQ(again.font->descent, font.font->descent);
  }
}

}  // namespace
}  // namespace glyphwright

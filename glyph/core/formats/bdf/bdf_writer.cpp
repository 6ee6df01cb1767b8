/*
 * Turns an InkFont into BDF 2.1 text in one string. WriteBdfFont writes the header first: an
 * X-style FONT name and FAMILY_NAME, both from one cleaned family name, then SIZE, a
 * FONTBOUNDINGBOX computed by InkBoxOf over all the glyphs, and six properties. Then, in the
 * font's own glyph order, WriteGlyph appends each glyph's metrics and hex BITMAP rows to the same
 * string.
 */
#include "bdf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace glyphwright {
namespace {

constexpr int kDotsPerInch = 72;
constexpr int kSwidthUnits = 1000;  // SWIDTH counts thousandths of the em
constexpr int kBitsPerByte = 8;

// A font name without the hyphens that separate the fields of X's names,
// nor quotes and control characters that would end a property's string.
std::string FamilyOf(const std::string& name) {
  std::string family;
  for (const char c : name) {
    // Bytes from 0x80 up pass through because of the unsigned cast, so UTF-8 names survive; for
    // example "Mono-Bold" becomes "Mono Bold".
    const bool plain = static_cast<unsigned char>(c) >= 0x20 && c != 0x7F && c != '-' && c != '"';
    family += plain ? c : ' ';
  }
  // Each input byte yields exactly one output byte, so the result is empty only for an empty name.
  return family.empty() ? "unnamed" : family;
}

std::string HexByte(unsigned value) {
  char text[3];
  // Masking to the low byte keeps the output to two digits, which with the terminator fits in
  // three chars.
  std::snprintf(text, sizeof text, "%02X", value & 0xFFu);
  return text;
}

std::string GlyphName(std::uint32_t code) {
  char text[12];
  // "U+" plus at most eight hex digits plus the terminator fits in 12; small codes are padded, so
  // 65 gives "U+0041".
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

std::string BoxText(const InkBox& box) {
  return std::to_string(box.width) + " " + std::to_string(box.height) + " " + std::to_string(box.x) + " " +
         std::to_string(box.y);
}

void WriteGlyph(const InkGlyph& glyph, int pixelSize, std::string& text) {
  // The advance is scaled to thousandths of the pixel size and rounded, so advance 6 at pixel size
  // 12 gives 500. A zero pixel size gives 0 instead of dividing by zero.
  const long swidth = pixelSize == 0 ? 0 : std::lround(double(glyph.advance) * kSwidthUnits / pixelSize);
  text += "STARTCHAR " + GlyphName(glyph.code) + "\n";
  text += "ENCODING " + std::to_string(glyph.code) + "\n";
  text += "SWIDTH " + std::to_string(swidth) + " 0\n";
  text += "DWIDTH " + std::to_string(glyph.advance) + " 0\n";
  text += "BBX " + BoxText({glyph.width, glyph.height, glyph.xOffset, glyph.yOffset}) + "\n";
  text += "BITMAP\n";
  // Each row whole bytes, the leftmost pixel in the first byte's top bit.
  for (int row = 0; row < glyph.height; ++row) {
    // A width of 10 makes bytes at 0 and 8; the second byte holds columns 8 and 9 in its top two
    // bits and zeros after them, so each row is four hex digits.
    for (int byteStart = 0; byteStart < glyph.width; byteStart += kBitsPerByte) {
      unsigned byte = 0;
      for (int bit = 0; bit < kBitsPerByte && byteStart + bit < glyph.width; ++bit) {
        if (glyph.IsBlack(byteStart + bit, row)) byte |= 0x80u >> bit;
      }
      text += HexByte(byte);
    }
    text += "\n";
  }
  text += "ENDCHAR\n";
}

}  // namespace

std::string WriteBdfFont(const InkFont& font) {
  const std::string family = FamilyOf(font.name);
  const std::string pixels = std::to_string(font.pixelSize);
  std::string text = "STARTFONT 2.1\n";
  // The point-size field is in tenths of a point, and at 72 dpi a point is a pixel, so pixel size
  // 16 is written as 160.
  text += "FONT -misc-" + family + "-medium-r-normal--" + pixels + "-" + std::to_string(font.pixelSize * 10) +
          "-72-72-p-0-iso10646-1\n";
  text += "SIZE " + pixels + " " + std::to_string(kDotsPerInch) + " " + std::to_string(kDotsPerInch) + "\n";
  text += "FONTBOUNDINGBOX " + BoxText(InkBoxOf(font.glyphs)) + "\n";
  // The 6 must equal the number of property lines written before ENDPROPERTIES; adding a property
  // means raising it.
  text += "STARTPROPERTIES 6\n";
  text += "FAMILY_NAME \"" + family + "\"\n";
  text += "PIXEL_SIZE " + pixels + "\n";
  text += "FONT_ASCENT " + std::to_string(font.ascent) + "\n";
  text += "FONT_DESCENT " + std::to_string(font.descent) + "\n";
  text += "CHARSET_REGISTRY \"ISO10646\"\n";
  text += "CHARSET_ENCODING \"1\"\n";
  text += "ENDPROPERTIES\n";
  text += "CHARS " + std::to_string(font.glyphs.size()) + "\n";
  for (const InkGlyph& glyph : font.glyphs) WriteGlyph(glyph, font.pixelSize, text);
  text += "ENDFONT\n";
  return text;
}

}  // namespace glyphwright

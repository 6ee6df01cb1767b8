// Any bytes read as a u8g2 font, both as a C file holding one and as the
// font's bytes themselves: a font or a failure with its message, never a
// crash nor a loop; what is read keeps the format's limits and, written
// again, reads back to the same ink.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "u8g2_font.h"

namespace {

using namespace glyphwright;

void Require(bool holds) {
  if (!holds) std::abort();
}

void RequireHeld(const InkFont& font) {
  std::uint64_t pixels = 0;
  for (std::size_t index = 0; index < font.glyphs.size(); ++index) {
    const InkGlyph& glyph = font.glyphs[index];
    Require(index == 0 || font.glyphs[index - 1].code < glyph.code);
    Require(glyph.code <= 0xFFFF);
    Require(glyph.width >= 0 && glyph.width <= kMostU8g2Side && glyph.height >= 0 && glyph.height <= kMostU8g2Side);
    Require(glyph.pixels.size() == static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
    pixels += glyph.pixels.size();
  }
  Require(pixels <= kMostInkPixels);
}

void FuzzRead(const InkFontResult& result) {
  if (!result.font) {
    Require(!result.message.empty() && result.failure != FontFailure::None);
    return;
  }
  RequireHeld(*result.font);
  // A font read may still be one the writer refuses (an 'A' too tall for
  // the header, say); one it writes reads back to the glyphs' ink.
  const U8g2Bytes written = EncodeU8g2Font(*result.font);
  if (!written.bytes) {
    Require(written.failure == FontFailure::Unsuitable && !written.message.empty());
    return;
  }
  const InkFontResult again = ReadU8g2Bytes(*written.bytes, "again");
  Require(again.font.has_value());
  Require(again.font->glyphs.size() == result.font->glyphs.size());
  for (std::size_t index = 0; index < again.font->glyphs.size(); ++index) {
    Require(again.font->glyphs[index] == InkOnly(result.font->glyphs[index]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzRead(ReadU8g2Font(std::string_view(reinterpret_cast<const char*>(data), size)));
  FuzzRead(ReadU8g2Bytes(std::span(data, size), "fuzzed"));
  return 0;
}

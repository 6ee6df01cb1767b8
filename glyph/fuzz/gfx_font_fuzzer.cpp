// Any bytes read as the C text of an Adafruit GFX font: a font or a
// failure with its message, never a crash; what is read keeps the model's
// limits, and where it can be written again (glyphs that shared bytes may
// need more than 64 KiB apart) it reads back to the same glyphs.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "gfx_font.h"

namespace {

using namespace glyphwright;

void Require(bool holds) {
  if (!holds) std::abort();
}

void RequireModelLimits(const InkFont& font) {
  Require(font.glyphs.size() <= std::size_t{kMostGfxCode} + 1);
  std::uint64_t pixels = 0;
  for (std::size_t index = 0; index < font.glyphs.size(); ++index) {
    const InkGlyph& glyph = font.glyphs[index];
    Require(index == 0 || font.glyphs[index - 1].code < glyph.code);
    Require(glyph.code <= kMostGfxCode);
    Require(glyph.pixels.size() == static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
    pixels += glyph.pixels.size();
  }
  Require(pixels <= kMostInkPixels);
  Require(font.pixelSize >= 1 && font.pixelSize <= kMostPixelSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const InkFontResult result = ReadGfxFont(text);
  if (!result.font) {
    Require(!result.message.empty() && result.failure != FontFailure::None);
    return 0;
  }
  RequireModelLimits(*result.font);
  if (result.font->glyphs.empty()) return 0;
  const FontText written = WriteGfxFont(*result.font, "again");
  if (!written.text) return 0;
  const InkFontResult again = ReadGfxFont(*written.text);
  Require(again.font.has_value());
  Require(again.font->glyphs == result.font->glyphs);
  return 0;
}

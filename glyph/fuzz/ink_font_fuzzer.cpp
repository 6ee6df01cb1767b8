// Any bytes read as a font of glyphs of their own widths (a sheet of one,
// or whatever FreeType reads), or as the characters asked of a font: a
// result or a failure with its message, never a crash; what is read keeps
// its limits and writes a sheet that reads back to the same font.
//
// The first byte chooses: 0-3 the character readers (list, text, C
// source), any other value a font, at a pixel size of 1 to 32.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "bdf_writer.h"
#include "character_set.h"
#include "font_source.h"
#include "ink_sheet.h"

namespace {

using namespace glyphwright;

void Require(bool holds) {
  if (!holds) std::abort();
}

void FuzzFont(std::string_view bytes, int pixelSize) {
  const InkFontResult result = ReadFontSource(bytes, {pixelSize, std::nullopt});
  if (!result.font) {
    Require(!result.message.empty() && result.failure != FontFailure::None);
    return;
  }
  const InkFont& font = *result.font;
  Require(font.glyphs.size() <= kMostInkGlyphs);
  std::uint64_t pixels = 0;
  for (std::size_t index = 0; index < font.glyphs.size(); ++index) {
    const InkGlyph& glyph = font.glyphs[index];
    Require(index == 0 || font.glyphs[index - 1].code < glyph.code);
    Require(glyph.pixels.size() == static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
    Require(glyph.width <= kMostInkSide && glyph.height <= kMostInkSide);
    pixels += glyph.pixels.size();
  }
  Require(pixels <= kMostInkPixels);
  // A font the sheet can hold reads back from it glyph for glyph; one it
  // cannot is refused by every writer of sheets.
  if (!SheetCannotHold(font)) {
    const InkFontResult again = ReadInkSheet(WriteInkSheet(font));
    Require(again.font.has_value());
    Require(again.font->glyphs == font.glyphs);
  }
  Require(!WriteBdfFont(font).empty());
}

void FuzzCharacters(std::string_view bytes, std::uint8_t reader) {
  CharacterSet set;
  const std::string problem = reader == 0   ? AddCodeList(bytes, set)
                              : reader == 1 ? AddTextCharacters(bytes, set)
                                            : AddSourceCharacters(bytes, set);
  // Nothing is added when there is a problem.
  Require(problem.empty() || set.Empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  constexpr int kMostFuzzedPixelSize = 32;
  if (choice < 4) {
    FuzzCharacters(bytes, choice);
  } else {
    FuzzFont(bytes, 1 + choice % kMostFuzzedPixelSize);
  }
  return 0;
}

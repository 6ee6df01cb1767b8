#include "font_source.h"

#include <algorithm>

#include "ink_sheet.h"

namespace glyphwright {
namespace {

// Keeps the font's glyphs of the codes (ascending, each once); the codes it
// lacks go to the result's `missing`.
void KeepGlyphsOf(const std::vector<std::uint32_t>& codes, InkFontResult& result) {
  std::vector<InkGlyph> kept;
  auto glyph = result.font->glyphs.begin();
  const auto end = result.font->glyphs.end();
  for (const std::uint32_t code : codes) {
    glyph = std::lower_bound(glyph, end, code, [](const InkGlyph& g, std::uint32_t c) { return g.code < c; });
    if (glyph != end && glyph->code == code) {
      kept.push_back(std::move(*glyph));
    } else {
      result.missing.push_back(code);
    }
  }
  result.font->glyphs = std::move(kept);
}

}  // namespace

InkFontResult ReadFontSource(std::string_view bytes, const FontFileOptions& options) {
  if (!IsInkSheet(bytes)) return ReadFontFile(bytes, options);
  InkFontResult result = ReadInkSheet(bytes);
  if (!result.font) return result;
  if (options.pixelSize && *options.pixelSize != result.font->pixelSize) {
    return InkFontFailed(FontFailure::Unsuitable, "the sheet's glyphs are of " +
                                                      std::to_string(result.font->pixelSize) + " pixels, not " +
                                                      std::to_string(*options.pixelSize));
  }
  if (options.codes) KeepGlyphsOf(*options.codes, result);
  return result;
}

}  // namespace glyphwright

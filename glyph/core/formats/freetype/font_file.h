#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ink_font.h"

namespace glyphwright {

struct FontFileOptions {
  // The em in pixels: needed for a scalable font, and chooses among a
  // bitmap font's sizes where it has more than one.
  std::optional<int> pixelSize;
  // The codes to take, ascending, each once; nothing: every code the font
  // maps. Codes the font lacks are listed in the result's `missing`.
  std::optional<std::vector<std::uint32_t>> codes;
};

// Reads a TrueType, OpenType (TrueType or CFF outlines), PCF (also gzip
// compressed) or BDF font with FreeType, its kind told by its content.
// Scalable glyphs are rendered at the pixel size in one bit, hinted as the
// font hints them; bitmap glyphs are taken as they are. A glyph is exactly
// the bitmap FreeType gives, its offsets FreeType's, its advance FreeType's
// rounded to whole pixels.
InkFontResult ReadFontFile(std::string_view bytes, const FontFileOptions& options);

}  // namespace glyphwright

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "font_formats.h"
#include "ink_font.h"

namespace glyphwright {

// The bytes of a font in one format, or why the format cannot hold it.
struct FontBytes {
  std::string bytes;
  std::string problem;  // empty: the bytes are the whole font
};

// The formats fonts of glyphs of their own widths are exported in: the
// rows of FontFormats() with a writer, in their order.
std::vector<const FontFormat*> FontExportFormats();

// The font written in the format, a C font's arrays named after the font:
// its name made a C identifier, "font" where nothing of it is left.
FontBytes ExportBytes(const FontFormat& format, const InkFont& font);

// What font-export makes of a font beside its format: the name in place of
// the font's own, and the characters to keep (--chars syntax; empty: all).
struct FontExportChoice {
  std::optional<std::string> name;
  std::string chars;
};

// The font as the choice makes it, refused for the reasons font-export
// refuses it: a list that is no list of codes, characters the font lacks,
// no glyph left to write.
InkFontResult FontToExport(const InkFont& font, const FontExportChoice& choice);

// "3 characters: 0x41 'A', 0x42 'B', 0x2603": a short list of the codes a
// font lacks, so that asking for all of Unicode makes a short message.
std::string LackedCodes(const std::vector<std::uint32_t>& codes);

}  // namespace glyphwright

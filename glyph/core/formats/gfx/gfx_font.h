#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ink_font.h"

namespace glyphwright {

// The font of Adafruit GFX's gfxfont.h: every glyph's rows packed bit after
// bit, the leftmost pixel in the top bit, each glyph from a byte of its own;
// a GFXglyph a code from first to last. Its fields bound what it holds:
// 16-bit codes and bitmap offsets, 8-bit sizes and advances, signed 8-bit
// offsets, an 8-bit line height.
inline constexpr std::uint32_t kMostGfxCode = 0xFFFF;
// drawChar counts the bytes of a glyph in a 16-bit offset too, so no byte
// past the 65536th can be read, not only no glyph start.
inline constexpr std::uint64_t kMostGfxBitmapBytes = 65536;

// The C text of the font as NAMEBitmaps[], NAMEGlyphs[] and the GFXfont
// NAME, PROGMEM, for a sketch to include after Adafruit_GFX.h. The codes
// run from the font's first to its last; a code without a glyph gets an
// empty one of advance 0. GFX's y offset is the row of the ink's top
// counted downwards from the row just above the baseline, on which the
// cursor stands: 1 - (yOffset + height). A font beyond the fields' limits
// is Unsuitable, the glyph and the limit named; `name` is a C identifier.
FontText WriteGfxFont(const InkFont& font, const std::string& name);

// The first GFXfont of C text and the arrays it names, whoever wrote them:
// comments, PROGMEM and casts are passed over, values may be hexadecimal,
// decimal, octal or binary, negative where signed. A glyph without ink and
// without advance is a gap, not a glyph. The format keeps no pixel size,
// ascent or descent: the pixel size is the line height (1 to 256), or the
// one given, which the font's sheet is to record (--pixel-size); the ascent
// and descent are those of the ink. Malformed with the line and column of
// what is wrong.
InkFontResult ReadGfxFont(std::string_view text, std::optional<int> pixelSize = std::nullopt);

}  // namespace glyphwright

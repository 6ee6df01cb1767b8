#pragma once

#include <string>

#include "ink_font.h"

namespace glyphwright {

// The font in the bitmap distribution format, version 2.1, with LF line
// ends: each glyph's box (BBX) and DWIDTH exactly as the model holds them,
// SWIDTH from the advance at 72 dots per inch, where a point is a pixel.
// The codes are written as ENCODING of ISO 10646, Unicode.
std::string WriteBdfFont(const InkFont& font);

}  // namespace glyphwright

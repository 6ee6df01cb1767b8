#pragma once

#include <string_view>

#include "font_file.h"
#include "ink_font.h"

namespace glyphwright {

// A font of glyphs of their own widths from any input that holds one, told
// by its content: a sheet of such a font (see ink_sheet.h), a fixed-cell
// sheet (its size told by its first row: 5 cells 8x5, 8 cells 16x8; see
// InkFontOfCells), or a font file that FreeType reads (see font_file.h). The options choose as for a font
// file; a sheet has one pixel size, and --pixel-size, if given, must be it.
InkFontResult ReadFontSource(std::string_view bytes, const FontFileOptions& options);

}  // namespace glyphwright

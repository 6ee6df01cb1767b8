#pragma once

#include <cstdint>
#include <string_view>

#include "font_file.h"
#include "ink_font.h"

namespace glyphwright {

// The most bytes a font is read from, as glyphwright-cli reads its inputs.
inline constexpr std::uint64_t kMostFontSourceBytes = std::uint64_t{64} << 20;

// A font of glyphs of their own widths from any input that holds one, told
// by its content as the rows of FontFormats() sniff it: the C font of Adafruit GFX or u8g2 (see gfx_font.h,
// u8g2_font.h), a sheet of such a font (see ink_sheet.h), a fixed-cell sheet
// (its cell told by its first glyph's rows; see InkFontOfCells), or a font
// file that FreeType reads (see font_file.h). The options choose as for a
// font file; a sheet has one pixel size, and --pixel-size, if given, must be
// it; a library's C font is read at the size it holds.
InkFontResult ReadFontSource(std::string_view bytes, const FontFileOptions& options);

// A sheet of glyphs of their own widths, or a fixed-cell sheet (its cell
// told by its first glyph's rows; see InkFontOfCells). A pixel size, if
// given, must be the sheet's; codes, if given, are kept.
InkFontResult ReadSheetFont(std::string_view bytes, const FontFileOptions& options);

// Whether the bytes are a sheet, of glyphs of their own widths or of fixed
// cells, as told by its first line that is neither blank nor a comment.
bool IsFontSheet(std::string_view bytes);

// Whether the bytes start as a font made to be scaled does (TrueType,
// OpenType, a collection of either), which is read only at a pixel size.
bool IsScalableFont(std::string_view bytes);

}  // namespace glyphwright

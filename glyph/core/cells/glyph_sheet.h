#pragma once

#include <string>
#include <string_view>

#include "glyph_font.h"

namespace glyphwright {

// A glyph sheet: the glyphs of one size as text that reads well in a diff.
//
//   ; comment
//   'A'
//   .###.
//   #...#
//   ...
//   (blank line)
//   0x42 ; a comment may follow a header
//
// Each glyph is a header line that names its code (see ParseCharacterCode),
// then exactly the size's rows drawn in '#' and '.'; a blank line (empty, or
// blanks and tabs only) or the end of the text follows the last row. Blank
// lines may also stand before the first glyph and after the last. A line
// whose first character is ';' is a comment and may stand anywhere. Codes
// rise from glyph to glyph, so every code stands once, in one place. Lines
// end in LF or CR LF.
FontResult ReadGlyphSheet(std::string_view text, GlyphSize size);

// The sheet of the font, its glyphs separated by one blank line, LF line
// ends, headers as SheetHeaderOf writes them.
std::string WriteGlyphSheet(const GlyphFont& font);

}  // namespace glyphwright

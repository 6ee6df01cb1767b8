#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ink_font.h"

namespace glyphwright {

// The sheet of a font whose glyphs have widths of their own: the fixed-cell
// sheet grown by a header and by each glyph's place against the pen.
//
//   font DejaVu Sans Book        the header: the font line first, then
//   pixel-size 12                pixel-size, ascent and descent (needed),
//   ascent 12                    line-height and source (optional), in any
//   descent 3                    order, each once; a blank line ends it
//   line-height 14
//   source DejaVuSans.ttf
//
//   'g' advance 7                a glyph: its code, its advance and, where
//   .##.#                        the ink does not start at the pen or the
//   #..##                        baseline falls outside its rows,
//   #..## _                      "offset X Y" (BDF's BBX offsets); then its
//   .##.#                        rows, the one on the baseline marked '_'
//   ....#
//   .###.
//
// A fixed-cell sheet never starts with a "font" line (its first line is a
// code), so the two kinds never read as each other. Comments (';' lines),
// blank lines, code forms, ascending order and line ends are as in the
// fixed-cell sheet. Errors name their line.
InkFontResult ReadInkSheet(std::string_view text);

// Whether the text is such a sheet: its first line that is neither blank
// nor a comment is the font line.
bool IsInkSheet(std::string_view text);

// Why the sheet cannot hold the font, naming the field and what the sheet
// takes, or nothing: the one rule of what WriteInkSheet writes and
// ReadInkSheet reads back, which every writer of a sheet asks first.
std::optional<std::string> SheetCannotHold(const InkFont& font);

// The sheet of the font: LF line ends, one blank line after the header and
// between glyphs, codes as SheetHeaderOf writes them, the offset only where
// it is needed.
std::string WriteInkSheet(const InkFont& font);

}  // namespace glyphwright

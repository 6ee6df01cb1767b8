#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ink_font.h"

namespace glyphwright {

// u8g2's font format, as its u8g2_SetFont and drawUTF8 read it:
//
//   23 bytes of header: the glyph count, the box mode (0, glyphs of their
//   own boxes), the bits of a run of 0s and of a run of 1s, the bits of a
//   glyph's width, height, x and y offsets and advance, the box around all
//   glyphs (width, height, x, y), the ascent of 'A', the descent of 'g', the
//   ascent and descent of '(', and three big-endian 16-bit positions, counted
//   from the header's end: the first glyph from 'A' on, the first from 'a'
//   on, and the section of codes above 255;
//   glyphs of codes 0-255: the code, the glyph's bytes (these two counted),
//   its bits; two 0 bytes end them;
//   the section above 255: a lookup table of 4-byte entries (a jump from the
//   last block's start, the last code of the block; 0xFFFF in the last),
//   then glyphs of a big-endian 16-bit code, the glyph's bytes, its bits,
//   ended by a code of 0.
//
// A glyph's bits, from each byte's lowest bit: its width and height,
// then x, y and advance, each signed as the value plus half the field's
// range; then, where the width is not 0, its pixels row by row from the top
// as pairs of a run of 0s and a run of 1s, each pair followed by 1 to draw it
// once more or 0 to read the next pair, until the rows are filled.

// u8g2 keeps a glyph's width and height in int8_t, its offsets in signed
// fields of at most 8 bits and the header's box, ascents and descents in
// int8_t; a glyph's byte count is one byte; U+FFFE and U+FFFF are the
// markers of its UTF-8 reader, which no string can draw.
inline constexpr std::uint32_t kLastU8g2Code = 0xFFFD;
inline constexpr int kMostU8g2Side = 127;
inline constexpr int kLeastU8g2Offset = -128;
inline constexpr int kMostU8g2Offset = 127;
inline constexpr std::size_t kMostU8g2GlyphBytes = 255;
inline constexpr std::size_t kU8g2HeaderBytes = 23;

struct U8g2Bytes {
  std::optional<std::vector<std::uint8_t>> bytes;
  FontFailure failure = FontFailure::None;
  std::string message;  // what is wrong, when there are no bytes
};

// The font's bytes, each glyph cut to its ink (InkOnly), the bit widths
// chosen to make them fewest; Unsuitable,
// naming the glyph and the limit, for a font the format cannot hold.
U8g2Bytes EncodeU8g2Font(const InkFont& font);

// The bytes as u8g2's own fonts are written: a string literal of octal
// escapes and printable characters, 32 bytes a line, whose terminating NUL
// is the last byte (always 0) and is counted in the size.
std::string U8g2FontText(std::span<const std::uint8_t> bytes, std::string_view name, std::size_t glyphCount);

// The C file of the font: EncodeU8g2Font's bytes as U8g2FontText writes
// them, named `name` (a C identifier). It includes <stdint.h> and takes
// U8G2_FONT_SECTION from u8g2.h, included before it (an #error says so
// otherwise): an empty one of its own would put the font in RAM on AVR,
// where u8g2 reads it from program memory.
FontText WriteU8g2Font(const InkFont& font, std::string_view name);

// The font in u8g2's bytes: the glyphs, and the header's ascent and
// descent taken from the glyphs themselves (the format keeps no pixel size,
// line height or source). Malformed, naming the byte, for bytes that are
// not such a font.
InkFontResult ReadU8g2Bytes(std::span<const std::uint8_t> bytes, std::string name);

// A C file holding one u8g2 font: a string literal (split as C splits it,
// with escapes) or a brace list of byte values after the first '=', any
// declaration and comments around it. The font takes the array's name
// (u8g2 where none stands before a '[').
InkFontResult ReadU8g2Font(std::string_view text);

}  // namespace glyphwright

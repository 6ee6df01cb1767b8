#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "cell_bytes.h"
#include "glyph_font.h"

namespace glyphwright {

// Reads the first brace-enclosed initialiser of C source as a table of glyphs
// of the size and layout: flat ({ b, b, ... }, a whole number of glyphs),
// one brace group a glyph, or, for cells taller than 8 rows, groups of a
// column's bytes (the column order) or of a band's bytes (columns, band
// after band) inside the glyph's.
// Bytes are C integer literals (see CIntegerValue). Glyph i gets code
// firstCode + i; without firstCode, the value of "#define NAME_FIRST" for
// the table's NAME, or 0. A problem's message names its line and column and
// the glyph's index.
FontResult ReadFontTable(std::string_view text, GlyphSize size, CellLayout layout,
                         std::optional<std::uint32_t> firstCode = std::nullopt);

}  // namespace glyphwright

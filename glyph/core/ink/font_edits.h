#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "glyph_codec.h"
#include "ink_font.h"

namespace glyphwright {

// Glyphs added to a font and deleted from it, each as one step of a font
// editor: what the step puts in or takes out, worked out from the font
// before it. The editor only names the step and applies it.

enum class GlyphAdding { Added, TooManyGlyphs };

// The blank glyphs (BlankGlyph) for the codes that the font lacks,
// ascending by code as the font keeps them; none where all are there.
// TooManyGlyphs, and no glyphs, where the font would then hold more than
// kMostInkGlyphs.
struct GlyphAddition {
  GlyphAdding outcome = GlyphAdding::Added;
  std::vector<InkGlyph> glyphs;
};
GlyphAddition BlankGlyphsToAdd(const InkFont& font, std::optional<GlyphSize> cell, std::vector<std::uint32_t> codes);

// What deleting the glyphs at the indices takes out, ascending by code,
// which the step keeps to undo it (the glyphs alone, not the font); and
// the font's cells after it: a font of cells stays one, and another may
// become one when the glyphs that were no cells go. Indices beyond the
// font's glyphs name none.
struct GlyphDeletion {
  std::vector<InkGlyph> removed;
  std::optional<GlyphSize> cellAfter;
};
GlyphDeletion GlyphsToDelete(const InkFont& font, std::optional<GlyphSize> cell, std::vector<std::size_t> indices);

// The codes of the glyphs, in their order.
std::vector<std::uint32_t> CodesOfGlyphs(const std::vector<InkGlyph>& glyphs);

}  // namespace glyphwright

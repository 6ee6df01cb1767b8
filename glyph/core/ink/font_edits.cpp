/*
 * Works out what an add or delete step of a font editor puts in or takes out, from the font as it
 * stands, without changing the font. Both steps first sort their input list ascending and drop
 * duplicates. This lets them match it against the font's glyphs, which are kept in the same order.
 */
#include "font_edits.h"

#include <algorithm>

#include "ink_glyph_edit.h"

namespace glyphwright {
namespace {

// A binary search, which is correct only because the font keeps its glyphs ascending by code.
bool HasGlyph(const InkFont& font, std::uint32_t code) {
  const auto glyph = std::lower_bound(font.glyphs.begin(), font.glyphs.end(), code,
                                      [](const InkGlyph& g, std::uint32_t c) { return g.code < c; });
  return glyph != font.glyphs.end() && glyph->code == code;
}

// Ascending, each once: the order the font keeps its glyphs in.
template <class Values>
void SortUnique(Values& values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
}

}  // namespace

GlyphAddition BlankGlyphsToAdd(const InkFont& font, std::optional<GlyphSize> cell, std::vector<std::uint32_t> codes) {
  SortUnique(codes);
  std::erase_if(codes, [&font](std::uint32_t code) { return HasGlyph(font, code); });
  // The limit applies only when something is added; for example, 65530 glyphs plus 7 new codes is
  // 65537, over kMostInkGlyphs.
  if (!codes.empty() && font.glyphs.size() + codes.size() > kMostInkGlyphs) return {GlyphAdding::TooManyGlyphs, {}};
  GlyphAddition addition;
  addition.glyphs.reserve(codes.size());
  for (const std::uint32_t code : codes) addition.glyphs.push_back(BlankGlyph(code, font, cell));
  return addition;
}

GlyphDeletion GlyphsToDelete(const InkFont& font, std::optional<GlyphSize> cell, std::vector<std::size_t> indices) {
  SortUnique(indices);
  std::erase_if(indices, [&font](std::size_t index) { return index >= font.glyphs.size(); });
  GlyphDeletion deletion{{}, cell};
  InkFont rest = font;
  rest.glyphs.clear();
  auto next = indices.begin();
  // Indices and glyphs both ascend, so one merge pass sends each glyph either to removed or to the
  // rest.
  for (std::size_t index = 0; index < font.glyphs.size(); ++index) {
    const bool deleted = next != indices.end() && *next == index;
    (deleted ? deletion.removed : rest.glyphs).push_back(font.glyphs[index]);
    if (deleted) ++next;
  }
  // A given cell size is kept as it is; otherwise the remaining glyphs decide, and no remaining
  // glyphs give no cell.
  if (!cell) deletion.cellAfter = CellSizeOf(rest);
  return deletion;
}

std::vector<std::uint32_t> CodesOfGlyphs(const std::vector<InkGlyph>& glyphs) {
  std::vector<std::uint32_t> codes;
  codes.reserve(glyphs.size());
  for (const InkGlyph& glyph : glyphs) codes.push_back(glyph.code);
  return codes;
}

}  // namespace glyphwright

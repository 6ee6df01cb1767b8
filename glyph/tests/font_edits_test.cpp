/*
 * Tests how glyph edits are planned. BlankGlyphsToAdd picks blank glyphs for the codes a font
 * lacks, or refuses past kMostInkGlyphs. GlyphsToDelete picks glyphs by index and tells whether
 * the font that remains is still one of cells. The fonts are made of blank 2x3 cells, and one
 * space glyph of its own shape makes a font that is not all cells. Removed glyphs must come back
 * equal to the font's own.
 */
#include "font_edits.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ink_glyph_edit.h"

namespace glyphwright {
namespace {

// GlyphSize takes the height first: {2, 3} gives glyphs 3 wide and 2 high, as the test of added
// cells checks.
constexpr GlyphSize kCell{2, 3};

// A font of 2x3 cells with a blank cell for each code.
InkFont CellFont(const std::vector<std::uint32_t>& codes) {
  InkFont font = EmptyCellFont(kCell);
  for (const std::uint32_t code : codes) font.glyphs.push_back(BlankGlyph(code, font, kCell));
  return font;
}

// The same with one glyph that is no cell: a space that advances 4.
InkFont FontWithASpace(const std::vector<std::uint32_t>& codes) {
  InkFont font = CellFont(codes);
  InkGlyph space;
  space.code = ' ';
  space.advance = 4;
  font.glyphs.insert(font.glyphs.begin(), space);
  return font;
}

struct AddCase {
  const char* label;
  InkFont font;
  std::optional<GlyphSize> cell;
  std::vector<std::uint32_t> codes;
  GlyphAdding outcome;
  std::vector<std::uint32_t> added;
};

TEST(FontEdits, AddingMakesBlankGlyphsForTheCodesTheFontLacks) {
  InkFont full = CellFont({});
  // Codes 0 to kMostInkGlyphs - 2 leave the font one glyph short of the most, so exactly one more
  // code fits.
  for (std::uint32_t code = 0; code + 1 < kMostInkGlyphs; ++code) full.glyphs.push_back(BlankGlyph(code, full, kCell));
  const std::uint32_t last = kMostInkGlyphs - 1;
  // Added codes come back sorted and once each. A code the font has adds nothing, even when the
  // font is full. Two new codes with room for one refuse the whole addition, so nothing is added.
  const std::vector<AddCase> cases = {
      {"in code order, each once", CellFont({'A', 'C'}), kCell, {'D', 'B', 'A', 'B'}, GlyphAdding::Added, {'B', 'D'}},
      {"all there", CellFont({'A', 'C'}), kCell, {'C', 'A'}, GlyphAdding::Added, {}},
      {"nothing asked", CellFont({}), kCell, {}, GlyphAdding::Added, {}},
      {"up to the most glyphs", full, kCell, {last, 0}, GlyphAdding::Added, {last}},
      {"beyond the most glyphs", full, kCell, {last, last + 1}, GlyphAdding::TooManyGlyphs, {}},
      {"a full font adds none that it has", full, kCell, {0, 1}, GlyphAdding::Added, {}},
  };
  for (const AddCase& c : cases) {
    const GlyphAddition addition = BlankGlyphsToAdd(c.font, c.cell, c.codes);
    EXPECT_EQ(addition.outcome, c.outcome) << c.label;
    EXPECT_EQ(CodesOfGlyphs(addition.glyphs), c.added) << c.label;
    // Each added glyph must equal BlankGlyph for its code, made with the same font and cell.
    for (const InkGlyph& glyph : addition.glyphs) EXPECT_EQ(glyph, BlankGlyph(glyph.code, c.font, c.cell)) << c.label;
  }
}

TEST(FontEdits, AddedGlyphsAreWhiteCellsOrEmptyGlyphsAdvancingHalfThePixelSize) {
  const GlyphAddition cells = BlankGlyphsToAdd(CellFont({}), kCell, {'A'});
  ASSERT_EQ(cells.glyphs.size(), 1u);
  EXPECT_EQ(cells.glyphs[0].width, 3);
  EXPECT_EQ(cells.glyphs[0].height, 2);
  EXPECT_EQ(cells.glyphs[0].advance, 3);
  // A 3 by 2 cell is 6 pixels, all 0, and it advances its width, 3.
  EXPECT_EQ(cells.glyphs[0].pixels, std::vector<std::uint8_t>(6, 0));

  InkFont font = FontWithASpace({});
  font.pixelSize = 10;
  // With no cell the glyph has no pixels and advances half the pixel size: 10 gives 5.
  const GlyphAddition own = BlankGlyphsToAdd(font, std::nullopt, {'A'});
  ASSERT_EQ(own.glyphs.size(), 1u);
  EXPECT_EQ(own.glyphs[0].width, 0);
  EXPECT_TRUE(own.glyphs[0].pixels.empty());
  EXPECT_EQ(own.glyphs[0].advance, 5);
}

struct DeleteCase {
  const char* label;
  InkFont font;
  std::optional<GlyphSize> cell;
  std::vector<std::size_t> indices;
  std::vector<std::uint32_t> removed;
  std::optional<GlyphSize> cellAfter;
};

TEST(FontEdits, DeletingKeepsTheGlyphsForUndoAndTellsTheCellsAfter) {
  // Removed glyphs come in font order whatever the order of the indices, so {2, 0} gives A then C.
  // A repeated index counts once and an index past the end is ignored. Removing the one glyph that
  // is no cell makes the font one of cells. A cell font emptied keeps its cell, while an emptied
  // font without a cell gets none.
  const std::vector<DeleteCase> cases = {
      {"a font of cells stays one", CellFont({'A', 'B', 'C'}), kCell, {2, 0}, {'A', 'C'}, kCell},
      {"even with no glyph left", CellFont({'A'}), kCell, {0}, {'A'}, kCell},
      {"each index once, none beyond", CellFont({'A', 'B'}), kCell, {1, 1, 7}, {'B'}, kCell},
      {"without the glyph that was no cell, cells", FontWithASpace({'A', 'B'}), std::nullopt, {0}, {' '}, kCell},
      {"with it, no cells", FontWithASpace({'A', 'B'}), std::nullopt, {2}, {'B'}, std::nullopt},
      {"nothing left, no cells", FontWithASpace({'A'}), std::nullopt, {0, 1}, {' ', 'A'}, std::nullopt},
  };
  for (const DeleteCase& c : cases) {
    const GlyphDeletion deletion = GlyphsToDelete(c.font, c.cell, c.indices);
    EXPECT_EQ(CodesOfGlyphs(deletion.removed), c.removed) << c.label;
    EXPECT_EQ(deletion.cellAfter, c.cellAfter) << c.label;
    for (const InkGlyph& glyph : deletion.removed) {
      // Each removed glyph is found in the font by its code and must equal it whole, pixels and
      // metrics included.
      const auto kept = std::find_if(c.font.glyphs.begin(), c.font.glyphs.end(),
                                     [&glyph](const InkGlyph& g) { return g.code == glyph.code; });
      ASSERT_NE(kept, c.font.glyphs.end()) << c.label;
      EXPECT_EQ(glyph, *kept) << c.label;
    }
  }
}

}  // namespace
}  // namespace glyphwright

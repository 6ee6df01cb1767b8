/*
 * Checks the in-place pixel edits on a single glyph against a descender that sits off both the pen
 * and the baseline: setting, reading, shifting, flipping and clearing ink. It then checks the
 * fixed-cell helpers, which parse a rows-by-columns size, tell the cell that all of a font's
 * glyphs share, and give blank glyphs of that cell. The last helpers resize every glyph's cell and
 * undo a resize from the resized font and the pixels it cut.
 */
#include "ink_glyph_edit.h"

#include <gtest/gtest.h>

#include <functional>

#include "font_test_support.h"

namespace glyphwright {
namespace {

using testing::InkGlyphOf;

// A 'g' two columns wide whose last row hangs below the baseline.
InkGlyph Descender() { return InkGlyphOf('g', 3, 1, -1, {"##", ".#", "#."}); }

struct EditCase {
  const char* label;
  std::function<void(InkGlyph&)> edit;
  InkGlyph expected;
};

// Pixels are addressed by x from the pen and y up from the baseline, so the descender covers x 1
// to 2 and y 1, 0, -1 from its top row down, and clearing (2, 0) empties the right cell of the
// middle row. Shifts move ink inside the unchanged box and drop what leaves it. Setting ink
// outside grows the box, here to x 0 to 2 and y -1 to 2.
TEST(InkGlyphEdit, ChangesPixelsInThePlacesTheFontCounts) {
  const std::vector<EditCase> cases = {
      {"set inside", [](InkGlyph& g) { SetInk(g, 2, 0, false); }, InkGlyphOf('g', 3, 1, -1, {"##", "..", "#."})},
      {"set left and above grows the box", [](InkGlyph& g) { SetInk(g, 0, 2, true); },
       InkGlyphOf('g', 3, 0, -1, {"#..", ".##", "..#", ".#."})},
      {"white outside changes nothing", [](InkGlyph& g) { SetInk(g, 9, 9, false); }, Descender()},
      {"first ink of a space",
       [](InkGlyph& g) {
         g = InkGlyphOf(' ', 2, 0, 0, {});
         SetInk(g, 1, -2, true);
       },
       InkGlyphOf(' ', 2, 1, -2, {"#"})},
      {"shift right", [](InkGlyph& g) { ShiftInk(g, 1, 0); }, InkGlyphOf('g', 3, 1, -1, {".#", "..", ".#"})},
      {"shift up", [](InkGlyph& g) { ShiftInk(g, 0, 1); }, InkGlyphOf('g', 3, 1, -1, {".#", "#.", ".."})},
      {"shift down", [](InkGlyph& g) { ShiftInk(g, 0, -1); }, InkGlyphOf('g', 3, 1, -1, {"..", "##", ".#"})},
      {"flip left-right", FlipInkLeftRight, InkGlyphOf('g', 3, 1, -1, {"##", "#.", ".#"})},
      {"flip up-down", FlipInkUpDown, InkGlyphOf('g', 3, 1, -1, {"#.", ".#", "##"})},
      {"clear", ClearInk, InkGlyphOf('g', 3, 1, -1, {"..", "..", ".."})},
  };
  for (const EditCase& entry : cases) {
    SCOPED_TRACE(entry.label);
    // A fresh glyph for each case keeps the edits from piling up across cases.
    InkGlyph glyph = Descender();
    entry.edit(glyph);
    EXPECT_EQ(glyph, entry.expected);
  }
}

// Reads use the same placement, so x 0 and x 3, just left and right of the two columns at x 1 and
// 2, read as white.
TEST(InkGlyphEdit, ReadsPixelsInsideAndOutsideTheInk) {
  const InkGlyph glyph = Descender();
  EXPECT_TRUE(InkAt(glyph, 1, 1));
  EXPECT_TRUE(InkAt(glyph, 1, -1));
  EXPECT_FALSE(InkAt(glyph, 2, -1));
  EXPECT_FALSE(InkAt(glyph, 0, 0));
  EXPECT_FALSE(InkAt(glyph, 3, 1));
}

// The box starts at x 1, so ink at x kMostInkSide widens it to exactly kMostInkSide columns, while
// one column further is refused and the glyph is left as it was.
TEST(InkGlyphEdit, RefusesToGrowBeyondTheLargestSide) {
  InkGlyph glyph = Descender();
  EXPECT_FALSE(SetInk(glyph, static_cast<int>(kMostInkSide) + 1, 0, true));
  EXPECT_EQ(glyph, Descender());
  EXPECT_TRUE(SetInk(glyph, static_cast<int>(kMostInkSide), 0, true));
  EXPECT_EQ(glyph.width, kMostInkSide);
}

TEST(CellFonts, TakeTheirSizeAsRowsByColumns) {
  EXPECT_EQ(ParseCellSize("16x8"), (GlyphSize{16, 8}));
  EXPECT_EQ(ParseCellSize("1x64"), (GlyphSize{1, 64}));
  for (const char* wrong : {"", "16", "16x", "x8", "0x8", "08x8", "65x8", "16x8x2", "16X8", " 16x8", "-1x8", "16x-0",
                            "+1x8", "16x+8", "16x8 ", "1 6x8", "99999999999x8"}) {
    EXPECT_EQ(ParseCellSize(wrong), std::nullopt) << wrong;
  }
  EXPECT_TRUE(IsCellSize({64, 1}));
}

TEST(CellFonts, AreToldResizedAndGivenBlankGlyphs) {
  InkFont font = EmptyCellFont({3, 2});
  EXPECT_EQ(CellSizeOf(font), std::nullopt);
  font.glyphs = {InkGlyphOf('A', 2, 0, 0, {"#.", ".#", "##"}), BlankGlyph('B', font, GlyphSize{3, 2})};
  EXPECT_EQ(font.glyphs[1], InkGlyphOf('B', 2, 0, 0, {"..", "..", ".."}));
  EXPECT_EQ(CellSizeOf(font), (GlyphSize{3, 2}));
  // Going from 3x2 to 2x3 keeps the top two rows of 'A', drops its bottom row and adds a white
  // column on the right. The ascent follows the new row count.
  const auto resized = ResizeCells(font, {2, 3});
  ASSERT_TRUE(resized);
  EXPECT_EQ(resized->glyphs[0], InkGlyphOf('A', 3, 0, 0, {"#..", ".#."}));
  EXPECT_EQ(resized->ascent, 2);
  EXPECT_EQ(CellSizeOf(*resized), (GlyphSize{2, 3}));
  EXPECT_FALSE(ResizeCells(font, {0, 3}));
  EXPECT_FALSE(ResizeCells(font, {kMostCellSide + 1, 3}));
  // Once one glyph sits off the baseline the glyphs no longer share a cell, and with no cell
  // BlankGlyph gives an empty glyph of advance 1.
  font.glyphs[0].yOffset = -1;
  EXPECT_EQ(CellSizeOf(font), std::nullopt);
  EXPECT_EQ(BlankGlyph('C', font, std::nullopt), InkGlyphOf('C', 1, 0, 0, {}));
}

// A resize is undone from the resized font and the pixels it cut, each way a
// cell can change: smaller, larger, and taller but narrower.
TEST(CellFonts, ResizesAreUndoneFromThePixelsCut) {
  InkFont font = EmptyCellFont({3, 3});
  font.name = "Cells";
  font.pixelSize = 4;
  font.lineHeight = 5;
  font.glyphs = {InkGlyphOf('A', 3, 0, 0, {"#.#", ".##", "#.."}), InkGlyphOf('B', 3, 0, 0, {"...", "..#", "###"})};
  ASSERT_EQ(CellSizeOf(font), (GlyphSize{3, 3}));
  const struct {
    GlyphSize to;
    std::size_t cutPixels;
  } cases[] = {{{2, 2}, 2 * 5}, {{4, 5}, 0}, {{5, 1}, 2 * 6}, {{3, 3}, 0}};
  for (const auto& c : cases) {
    const auto resized = ResizeCells(font, c.to);
    ASSERT_TRUE(resized);
    const CellsCut cut = CutByResize(font, {3, 3}, c.to);
    EXPECT_EQ(cut.pixels.size(), c.cutPixels) << SizeName(c.to);
    EXPECT_TRUE(cut.metrics.glyphs.empty());
    EXPECT_EQ(UndoResize(*resized, cut), font) << SizeName(c.to);
  }
}

}  // namespace
}  // namespace glyphwright

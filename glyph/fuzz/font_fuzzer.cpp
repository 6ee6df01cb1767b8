// Any text read as a glyph sheet, a BDF font or a C table: a font or a
// failure with its message, never a crash; and what is read writes out to
// text that reads back to the same font.
//
// The first byte chooses: bits 0-1 the reader (sheet, BDF, table), bit 2 the
// size 16x8, bit 3 the rows layout for a table of cells up to 8 wide or
// clipping for BDF, bit 4 columns band after band in place of the column
// order, bit 5 the odd cells 10x6 and 17x12 in place of 8x5 and 16x8, bit 6
// the sparse form of the table.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "bdf_font.h"
#include "font_table.h"
#include "font_table_reader.h"
#include "glyph_sheet.h"

namespace {

using namespace glyphwright;

void Require(bool holds) {
  if (!holds) std::abort();
}

bool AscendingAndOnce(const GlyphFont& font) {
  for (std::size_t index = 1; index < font.glyphs.size(); ++index) {
    if (font.glyphs[index - 1].code >= font.glyphs[index].code) return false;
  }
  return true;
}

void CheckSheetRoundTrip(const GlyphFont& font) {
  const FontResult again = ReadGlyphSheet(WriteGlyphSheet(font), font.size);
  Require(again.font && *again.font == font);
}

// A table's own text reads back to a font that writes the same table.
void CheckTableRoundTrip(const GlyphFont& font, CellLayout layout, bool sparse) {
  const TableForm form{"fuzz", "unsigned char", "", layout, kLf, sparse};
  const FontText table = BuildFontTable(font, form);
  if (!table.text) {
    Require(!table.message.empty());
    return;
  }
  const FontResult again = ReadFontTable(*table.text, font.size, layout);
  // A dense table fills the gaps between the font's codes with blank glyphs,
  // which read back as glyphs of their own.
  const std::size_t readBack = sparse || font.glyphs.empty()
                                   ? font.glyphs.size()
                                   : std::size_t{font.glyphs.back().code - font.glyphs.front().code} + 1;
  Require(again.font.has_value() && again.font->glyphs.size() == readBack);
  Require(BuildFontTable(*again.font, form).text == table.text);
}

void CheckFailure(FontFailure failure, const std::string& message) {
  Require(failure != FontFailure::None && !message.empty());
}

// Tables of many blank glyphs are right but slow; they stay out.
constexpr std::uint32_t kMostTableSpan = 4096;

bool SmallSpan(const GlyphFont& font) {
  return font.glyphs.empty() || font.glyphs.back().code - font.glyphs.front().code < kMostTableSpan;
}

void FuzzSheet(std::string_view text, GlyphSize size, CellLayout layout, bool sparse) {
  const FontResult sheet = ReadGlyphSheet(text, size);
  if (!sheet.font) return CheckFailure(sheet.failure, sheet.message);
  Require(AscendingAndOnce(*sheet.font));
  CheckSheetRoundTrip(*sheet.font);
  if (SmallSpan(*sheet.font)) CheckTableRoundTrip(*sheet.font, layout, sparse);
}

void FuzzBdf(std::string_view text, GlyphSize size, bool clip) {
  const BdfReading bdf = ReadBdfFont(text, size, BdfOptions{CodeRange{}, clip});
  if (!bdf.font) return CheckFailure(bdf.failure, bdf.message);
  Require(AscendingAndOnce(*bdf.font) && !bdf.font->glyphs.empty());
  Require(clip || bdf.outsideCodes.empty());
  CheckSheetRoundTrip(*bdf.font);
}

void FuzzTable(std::string_view text, GlyphSize size, CellLayout layout, bool sparse) {
  const FontResult table = ReadFontTable(text, size, layout);
  if (!table.font) return CheckFailure(table.failure, table.message);
  Require(AscendingAndOnce(*table.font) && !table.font->glyphs.empty());
  CheckSheetRoundTrip(*table.font);
  CheckTableRoundTrip(*table.font, layout, sparse);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool tall = (choice & 4) != 0;
  const bool odd = (choice & 32) != 0;
  const GlyphSize glyphSize =
      odd ? (tall ? GlyphSize{17, 12} : GlyphSize{10, 6}) : (tall ? GlyphSize::Size16x8 : GlyphSize::Size8x5);
  const bool eighthBit = (choice & 8) != 0;
  CellLayout layout = (choice & 16) != 0 ? CellLayout::Columns : CellLayout::ColumnOrder;
  if (eighthBit && glyphSize.columns <= kMostRowCells) layout = CellLayout::Rows;
  const bool sparse = (choice & 64) != 0;
  switch (choice & 3) {
    case 0: FuzzSheet(text, glyphSize, layout, sparse); break;
    case 1: FuzzBdf(text, glyphSize, eighthBit); break;
    default: FuzzTable(text, glyphSize, layout, sparse); break;
  }
  return 0;
}

#include "font_source.h"

#include <algorithm>

#include "character_code.h"
#include "glyph_drawing.h"
#include "glyph_sheet.h"
#include "ink_sheet.h"
#include "text_lines.h"

namespace glyphwright {
namespace {

// Keeps the font's glyphs of the codes (ascending, each once); the codes it
// lacks go to the result's `missing`.
void KeepGlyphsOf(const std::vector<std::uint32_t>& codes, InkFontResult& result) {
  std::vector<InkGlyph> kept;
  auto glyph = result.font->glyphs.begin();
  const auto end = result.font->glyphs.end();
  for (const std::uint32_t code : codes) {
    glyph = std::lower_bound(glyph, end, code, [](const InkGlyph& g, std::uint32_t c) { return g.code < c; });
    if (glyph != end && glyph->code == code) {
      kept.push_back(std::move(*glyph));
    } else {
      result.missing.push_back(code);
    }
  }
  result.font->glyphs = std::move(kept);
}

// A fixed-cell sheet starts with a code's line; the rows after it, up to
// a blank line, tell the cell: their width and their count. Nothing where
// the text is no such sheet.
std::optional<InkFontResult> ReadCellSheet(std::string_view text) {
  TextLines lines(text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text);
  std::optional<std::string_view> line;
  const auto nextLine = [&lines, &line] {
    while ((line = lines.Next()) && (line->starts_with(kSheetCommentMark) || IsBlankLine(*line))) {
    }
    return line.has_value();
  };
  if (!nextLine() || !ParseCharacterCode(SplitSheetHeader(*line).code)) return std::nullopt;
  std::optional<GlyphSize> size;
  if (nextLine() && !line->empty() && line->size() <= static_cast<std::size_t>(kMostCellSide)) {
    GlyphSize cell{0, static_cast<int>(line->size())};
    while (line && !IsBlankLine(*line)) {
      if (!line->starts_with(kSheetCommentMark) && ++cell.rows > kMostCellSide) break;
      line = lines.Next();
    }
    if (cell.rows <= kMostCellSide) size = cell;
  }
  if (!size) {
    return InkFontFailed(FontFailure::Malformed, LinePrefix(lines.Number()) + "a fixed-cell sheet's cells are 1 to " +
                                                     std::to_string(kMostCellSide) + " rows of 1 to " +
                                                     std::to_string(kMostCellSide) + " cells");
  }
  const FontResult cells = ReadGlyphSheet(text, *size);
  if (!cells.font) return InkFontFailed(cells.failure, cells.message);
  return InkFontResult{InkFontOfCells(*cells.font), FontFailure::None, {}, {}};
}

}  // namespace

InkFontResult ReadFontSource(std::string_view bytes, const FontFileOptions& options) {
  std::optional<InkFontResult> sheet = IsInkSheet(bytes) ? ReadInkSheet(bytes) : ReadCellSheet(bytes);
  if (!sheet) return ReadFontFile(bytes, options);
  InkFontResult result = std::move(*sheet);
  if (!result.font) return result;
  if (options.pixelSize && *options.pixelSize != result.font->pixelSize) {
    return InkFontFailed(FontFailure::Unsuitable, "the sheet's glyphs are of " +
                                                      std::to_string(result.font->pixelSize) + " pixels, not " +
                                                      std::to_string(*options.pixelSize));
  }
  if (options.codes) KeepGlyphsOf(*options.codes, result);
  return result;
}

}  // namespace glyphwright

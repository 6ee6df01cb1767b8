#include "font_source.h"

#include <algorithm>
#include <vector>

#include "character_code.h"
#include "font_formats.h"
#include "glyph_drawing.h"
#include "glyph_sheet.h"
#include "ink_sheet.h"
#include "text_lines.h"

namespace glyphwright {
namespace {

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

InkFontResult ReadSheetFont(std::string_view bytes, const FontFileOptions& options) {
  std::optional<InkFontResult> sheet = IsInkSheet(bytes) ? ReadInkSheet(bytes) : ReadCellSheet(bytes);
  if (!sheet)
    return InkFontFailed(FontFailure::Malformed, "its first line is neither a sheet's font line nor a code's");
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

InkFontResult ReadFontSource(std::string_view bytes, const FontFileOptions& options) {
  std::vector<const FontFormat*> sniffed;
  for (const FontFormat& format : FontFormats()) {
    if (format.sniff) sniffed.push_back(&format);
  }
  std::stable_sort(sniffed.begin(), sniffed.end(),
                   [](const FontFormat* a, const FontFormat* b) { return a->sniffRank < b->sniffRank; });
  for (const FontFormat* format : sniffed) {
    if (!format->sniff(bytes)) continue;
    FontFileOptions asked = options;
    // A font that keeps no size is read at the one it holds: the size
    // given chooses among the sizes of other fonts, and is no rule of its.
    if (format->holds.pixelSize != PixelSizeUse::Chooses) asked.pixelSize.reset();
    return format->read(bytes, asked);
  }
  // Only a table without FreeType's row, which takes whatever is left,
  // comes here.
  return InkFontFailed(FontFailure::Malformed, "no format of the table tells these bytes");
}

bool IsFontSheet(std::string_view bytes) {
  if (IsInkSheet(bytes)) return true;
  TextLines lines(bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes);
  while (const auto line = lines.Next()) {
    if (line->starts_with(kSheetCommentMark) || IsBlankLine(*line)) continue;
    return ParseCharacterCode(SplitSheetHeader(*line).code).has_value();
  }
  return false;
}

bool IsScalableFont(std::string_view bytes) {
  using namespace std::string_view_literals;
  for (const std::string_view tag : {"\x00\x01\x00\x00"sv, "OTTO"sv, "true"sv, "ttcf"sv}) {
    if (bytes.starts_with(tag)) return true;
  }
  return false;
}

}  // namespace glyphwright

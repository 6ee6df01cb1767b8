#include "font_source.h"

#include <algorithm>

#include "character_code.h"
#include "gfx_font.h"
#include "glyph_drawing.h"
#include "glyph_sheet.h"
#include "ink_sheet.h"
#include "text_lines.h"
#include "u8g2_font.h"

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

// The C font of a display library, told by the names its declarations use:
// GFX's structures, u8g2's section of program memory. Nothing where the
// text is no such font.
std::optional<InkFontResult> ReadLibraryFont(std::string_view text) {
  if (text.find("GFXglyph") != std::string_view::npos && text.find("GFXfont") != std::string_view::npos) {
    return ReadGfxFont(text);
  }
  if (text.find("U8G2_FONT_SECTION") != std::string_view::npos) return ReadU8g2Font(text);
  return std::nullopt;
}

}  // namespace

InkFontResult ReadFontSource(std::string_view bytes, const FontFileOptions& options) {
  if (std::optional<InkFontResult> library = ReadLibraryFont(bytes)) {
    // Such a font has no size to choose among: it is the one it holds.
    if (library->font && options.codes) KeepGlyphsOf(*options.codes, *library);
    return std::move(*library);
  }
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

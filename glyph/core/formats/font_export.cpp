/*
 * Prepares fonts for export. FontExportFormats picks the formats that can write a font of its own
 * widths. FontToExport narrows the font to the requested characters and renames it, refusing when
 * any character is lacking or no glyph remains. ExportBytes runs the chosen writer with a C
 * identifier made from the font's name, and LackedCodes keeps refusal messages short.
 */
#include "font_export.h"

#include <algorithm>

#include "c_names.h"
#include "character_set.h"

namespace glyphwright {
namespace {

// A message lists this many of the characters a font lacks, then counts
// the rest.
constexpr std::size_t kMostListedCodes = 16;

}  // namespace

std::vector<const FontFormat*> FontExportFormats() {
  std::vector<const FontFormat*> formats;
  for (const FontFormat& format : FontFormats()) {
    // The fixed-cell table is left out even if it had a writer; the order of FontFormats() is
    // kept.
    if (format.write && !format.holds.fixedCellsOnly) formats.push_back(&format);
  }
  return formats;
}

FontBytes ExportBytes(const FontFormat& format, const InkFont& font) {
  std::string name = cnames::IdentifierOf(font.name);
  // An identifier that comes out empty or is a C keyword cannot name arrays, so "font" is used
  // instead.
  if (name.empty() || cnames::IsKeyword(name)) name = "font";
  FontText text = format.write(font, name);
  if (!text.text) return {{}, std::move(text.message)};
  return {std::move(*text.text), {}};
}

std::string LackedCodes(const std::vector<std::uint32_t>& codes) {
  // For 20 codes, 16 are listed, then " and 4 more" is added.
  const std::size_t listed = std::min(codes.size(), kMostListedCodes);
  std::string text = std::to_string(codes.size()) + (codes.size() == 1 ? " character" : " characters") + ": " +
                     CodeList({codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(listed)});
  if (listed < codes.size()) text += " and " + std::to_string(codes.size() - listed) + " more";
  return text;
}

InkFontResult FontToExport(const InkFont& font, const FontExportChoice& choice) {
  InkFontResult result{font, FontFailure::None, {}, {}};
  if (!choice.chars.empty()) {
    CharacterSet asked;
    if (const std::string problem = AddCodeList(choice.chars, asked); !problem.empty()) {
      return InkFontFailed(FontFailure::Malformed, "the characters '" + choice.chars + "': " + problem);
    }
    // Any code left in result.missing refuses the whole font, and the refusal carries the full
    // list of missing codes.
    KeepGlyphsOf(asked.Codes(), result);
    if (!result.missing.empty()) {
      InkFontResult lacking = InkFontFailed(FontFailure::Unsuitable, "the font lacks " + LackedCodes(result.missing));
      lacking.missing = std::move(result.missing);
      return lacking;
    }
  }
  // This check runs after the narrowing, and it also refuses a font that was empty to begin with.
  if (result.font->glyphs.empty()) return InkFontFailed(FontFailure::Unsuitable, "no glyph to write");
  if (choice.name) result.font->name = *choice.name;
  return result;
}

}  // namespace glyphwright

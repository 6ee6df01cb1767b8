/*
 * Turns an InkFont into the bytes of one of four export formats, after preparing the font for that
 * export. FontExportFormats lists each format's name, file extension and writer. The u8g2 and GFX
 * writers name their C array after the font and may fail, and BytesOf then carries their message
 * in place of bytes. FontToExport narrows the font to the codes of choice.chars; it fails when
 * that list cannot be read or the font lacks any of its codes, and then it applies the chosen
 * name.
 */
#include "font_export.h"

#include <algorithm>

#include "bdf_writer.h"
#include "c_names.h"
#include "character_set.h"
#include "gfx_font.h"
#include "ink_sheet.h"
#include "u8g2_font.h"

namespace glyphwright {
namespace {

// A message lists this many of the characters a font lacks, then counts
// the rest.
constexpr std::size_t kMostListedCodes = 16;

FontBytes SheetBytes(const InkFont& font) { return {WriteInkSheet(font), {}}; }
FontBytes BdfBytes(const InkFont& font) { return {WriteBdfFont(font), {}}; }

// A library's C font is named after the font: its name made a C
// identifier, "font" where nothing of it is left.
std::string ArrayNameOf(const InkFont& font) {
  const std::string name = cnames::IdentifierOf(font.name);
  // A C keyword cannot be an identifier, so a font named "int" also gets "font".
  return name.empty() || cnames::IsKeyword(name) ? std::string("font") : name;
}

FontBytes BytesOf(FontText text) {
  // A failed writer gives empty bytes together with its message.
  if (!text.text) return {{}, std::move(text.message)};
  return {std::move(*text.text), {}};
}

FontBytes U8g2Bytes(const InkFont& font) { return BytesOf(WriteU8g2Font(font, ArrayNameOf(font))); }
FontBytes GfxBytes(const InkFont& font) { return BytesOf(WriteGfxFont(font, ArrayNameOf(font))); }

constexpr FontExportFormat kFormats[] = {
    {"sheet", ".txt", SheetBytes},
    {"bdf", ".bdf", BdfBytes},
    {"u8g2", ".h", U8g2Bytes},
    {"adafruit-gfx", ".h", GfxBytes},
};

}  // namespace

std::span<const FontExportFormat> FontExportFormats() { return kFormats; }

std::string LackedCodes(const std::vector<std::uint32_t>& codes) {
  // For 20 lacking codes the text reads "20 characters: " followed by the first 16 descriptions
  // and then " and 4 more".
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
    KeepGlyphsOf(asked.Codes(), result);
    // A failure here still hands the lacking codes to the caller through `missing`.
    if (!result.missing.empty()) {
      InkFontResult lacking = InkFontFailed(FontFailure::Unsuitable, "the font lacks " + LackedCodes(result.missing));
      lacking.missing = std::move(result.missing);
      return lacking;
    }
  }
  // This is reached with or without a list of characters, so an empty font is never written.
  if (result.font->glyphs.empty()) return InkFontFailed(FontFailure::Unsuitable, "no glyph to write");
  if (choice.name) result.font->name = *choice.name;
  return result;
}

}  // namespace glyphwright

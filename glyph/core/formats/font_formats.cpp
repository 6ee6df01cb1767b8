#include "font_formats.h"

#include <algorithm>
#include <vector>

#include "bdf_writer.h"
#include "font_source.h"
#include "gfx_font.h"
#include "ink_sheet.h"
#include "u8g2_font.h"

namespace glyphwright {
namespace {

FontText SheetText(const InkFont& font, std::string_view) {
  if (auto problem = SheetCannotHold(font)) return {std::nullopt, FontFailure::Unsuitable, std::move(*problem)};
  return {WriteInkSheet(font), FontFailure::None, {}};
}
FontText BdfText(const InkFont& font, std::string_view) { return {WriteBdfFont(font), FontFailure::None, {}}; }
FontText GfxText(const InkFont& font, std::string_view name) { return WriteGfxFont(font, std::string(name)); }

// Whether the bytes start as a font file does: BDF's keyword, PCF's magic,
// gzip's (a compressed PCF), or a font made to be scaled.
bool HasFontMagic(std::string_view bytes) {
  using namespace std::string_view_literals;
  return bytes.starts_with("STARTFONT"sv) ||
         bytes.starts_with(
             "\x01"
             "fcp"sv) ||
         bytes.starts_with("\x1F\x8B"sv) || IsScalableFont(bytes);
}

// The C font of a display library, told by the names its declarations use:
// GFX's structures, u8g2's section of program memory. A font file, whose
// comments or names may hold those words too, is none.
bool IsGfxFont(std::string_view bytes) {
  return !HasFontMagic(bytes) && bytes.find("GFXglyph") != std::string_view::npos &&
         bytes.find("GFXfont") != std::string_view::npos;
}
bool IsU8g2Font(std::string_view bytes) {
  return !HasFontMagic(bytes) && bytes.find("U8G2_FONT_SECTION") != std::string_view::npos;
}

// Such a font holds one size, and takes only the characters asked for.
InkFontResult KeptOf(InkFontResult result, const FontFileOptions& options) {
  if (result.font && options.codes) KeepGlyphsOf(*options.codes, result);
  return result;
}
InkFontResult ReadGfx(std::string_view bytes, const FontFileOptions& options) {
  return KeptOf(ReadGfxFont(bytes, options.pixelSize), options);
}
InkFontResult ReadU8g2(std::string_view bytes, const FontFileOptions& options) {
  return KeptOf(ReadU8g2Font(bytes), options);
}

// Whatever no other row tells is left to FreeType, which tells its fonts
// by their content.
bool IsAnyFont(std::string_view) { return true; }

// A sheet is told by its first line, which no C text has, so first: its
// name or comments may hold the words that tell a C font. Then the C fonts,
// GFX's two structures before u8g2's one section; FreeType last, as it
// takes whatever is left.
constexpr int kByFirstLine = 0;
constexpr int kByGfxStructures = 1;
constexpr int kByU8g2Section = 2;
constexpr int kByFreeType = 3;

constexpr FontFormat kFormats[] = {
    {"table", {true, true, PixelSizeUse::Refused}, 0, nullptr, nullptr, nullptr, ".h", "*.h"},
    {"sheet",
     {false, false, PixelSizeUse::Chooses},
     kByFirstLine,
     IsFontSheet,
     ReadSheetFont,
     SheetText,
     ".txt",
     "*.txt"},
    // FreeType reads BDF, told by its content.
    {"bdf", {false, false, PixelSizeUse::Chooses}, 0, nullptr, nullptr, BdfText, ".bdf", "*.bdf"},
    {"freetype",
     {false, false, PixelSizeUse::Chooses},
     kByFreeType,
     IsAnyFont,
     ReadFontFile,
     nullptr,
     {},
     "*.pcf *.pcf.gz *.ttf *.otf *.ttc"},
    {"u8g2",
     {false, true, PixelSizeUse::Refused},
     kByU8g2Section,
     IsU8g2Font,
     ReadU8g2,
     WriteU8g2Font,
     ".h",
     "*.h *.c"},
    {"adafruit-gfx", {false, true, PixelSizeUse::Records}, kByGfxStructures, IsGfxFont, ReadGfx, GfxText, ".h", "*.h"},
};

// The table of fixed cells is written by the commands of cells, from a
// cell's size and layout, not by a writer of fonts of their own widths.
bool IsWritten(const FontFormat& format) { return format.write || format.holds.fixedCellsOnly; }

}  // namespace

std::span<const FontFormat> FontFormats() { return kFormats; }

const FontFormat* WrittenFontFormat(std::string_view name) {
  const auto found = std::find_if(std::begin(kFormats), std::end(kFormats), [name](const FontFormat& format) {
    return format.name == name && IsWritten(format);
  });
  return found == std::end(kFormats) ? nullptr : found;
}

std::string WrittenFormatNames(bool withFixedCells) {
  std::vector<std::string_view> names;
  for (const FontFormat& format : kFormats) {
    if (IsWritten(format) && (withFixedCells || !format.holds.fixedCellsOnly)) names.push_back(format.name);
  }
  std::string text;
  for (std::size_t index = 0; index < names.size(); ++index) {
    if (index != 0) text += index + 1 == names.size() ? " or " : ", ";
    text += names[index];
  }
  return text;
}

std::string ReadFormatPatterns() {
  std::vector<std::string_view> patterns;
  for (const FontFormat& format : kFormats) {
    if (format.holds.fixedCellsOnly) continue;
    for (std::string_view rest = format.patterns; !rest.empty();) {
      const std::size_t blank = rest.find(' ');
      const std::string_view pattern = rest.substr(0, blank);
      if (std::find(patterns.begin(), patterns.end(), pattern) == patterns.end()) patterns.push_back(pattern);
      rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    }
  }
  std::string text;
  for (const std::string_view pattern : patterns) text += (text.empty() ? "" : " ") + std::string(pattern);
  return text;
}

}  // namespace glyphwright

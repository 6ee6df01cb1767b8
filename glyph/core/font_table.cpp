#include "font_table.h"

#include "c_names.h"
#include "character_code.h"

namespace glyphwright {
namespace {

constexpr std::string_view kIndent = "  ";
// Block comments compile as C89 too, and a line comment ending in a
// backslash, as the description of '\\' does, would swallow the next line.
constexpr std::string_view kCommentStart = "/* ";
constexpr std::string_view kCommentEnd = " */";
constexpr std::string_view kTableEnd = "};";

// "[COUNT][5]", "[COUNT][8]" for rows, "[COUNT][8][2]" for 16x8.
std::string Dimensions(std::uint32_t count, GlyphSize size, ByteLayout layout) {
  const std::string glyphs = "[" + std::to_string(count) + "]";
  if (size == GlyphSize::Size16x8) {
    return glyphs + "[" + std::to_string(LayoutOf(size).columns) + "][" + std::to_string(kTallColumnBytes) + "]";
  }
  return glyphs + "[" + std::to_string(GlyphByteCount(size, layout)) + "]";
}

std::string Head(std::uint32_t first, std::uint32_t count, GlyphSize size, const TableForm& form) {
  std::string head;
  if (cnames::IsStdintType(form.type)) head += "#include <stdint.h>" + std::string(form.lineEnd);
  head += "#define " + form.name + "_FIRST " + HexCode(first) + std::string(form.lineEnd);
  head += "#define " + form.name + "_COUNT " + std::to_string(count) + std::string(form.lineEnd);
  head += "static const " + form.type + " " + form.name + " " + Dimensions(count, size, form.layout);
  if (!form.attribute.empty()) head += " " + form.attribute;
  return head + " = {" + std::string(form.lineEnd);
}

// The glyph text ends in a blank; a comma goes before it where another glyph
// follows, and a blank in its place on the last line, so that the comments of
// all lines stand in one column.
std::string EntryLine(const CellGrid& grid, std::uint32_t code, bool last, GlyphSize size, const TableForm& form) {
  std::string text = ExportGlyphText(grid, size, form.layout);
  if (last) {
    text += ' ';
  } else {
    text.insert(text.size() - 1, 1, ',');
  }
  return std::string(kIndent) + text + std::string(kCommentStart) + CodeDescription(code) + std::string(kCommentEnd) +
         std::string(form.lineEnd);
}

}  // namespace

TableText BuildFontTable(const GlyphFont& font, const TableForm& form) {
  if (font.glyphs.empty()) return {std::nullopt, FontFailure::Unsuitable, "the font holds no glyph"};
  const std::uint32_t first = font.glyphs.front().code;
  const std::uint32_t last = font.glyphs.back().code;
  const std::uint64_t count = std::uint64_t{last} - first + 1;
  if (count > kMostTableGlyphs) {
    return {std::nullopt, FontFailure::Unsuitable,
            "codes " + HexCode(first) + " to " + HexCode(last) + " make a table of " + std::to_string(count) +
                " glyphs, more than " + std::to_string(kMostTableGlyphs)};
  }
  std::string text = Head(first, static_cast<std::uint32_t>(count), font.size, form);
  const CellGrid blank(font.size);
  auto next = font.glyphs.begin();
  for (std::uint32_t index = 0; index < count; ++index) {
    const std::uint32_t code = first + index;
    const bool present = next != font.glyphs.end() && next->code == code;
    text += EntryLine(present ? GridOfGlyph(*next, font.size) : blank, code, code == last, font.size, form);
    if (present) ++next;
  }
  text += std::string(kTableEnd) + std::string(form.lineEnd);
  return {std::move(text), FontFailure::None, {}};
}

}  // namespace glyphwright

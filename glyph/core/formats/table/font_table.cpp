/*
 * Writes a glyph font as C source: #define lines, then a static const array with one glyph a line
 * and a comment naming its code. The sparse form adds a ranges array and an inline lookup
 * function. BuildFontTable checks the font and then calls DenseTable or SparseTable. Both forms
 * share Include, Define, Declaration and EntryLine, so they write the same name, type, attribute
 * and line ends. CodeRunsOf feeds both the sparse ranges and BlanksOf, which compares the sizes of
 * the two forms. Every builder takes the glyphs' front and back as the lowest and highest code, so
 * the glyphs must rise in code order.
 */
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
// A range row holds three numbers of up to 32 bits: unsigned long is at
// least that wide in every C.
constexpr std::string_view kRangeType = "unsigned long";
// Each range row's three numbers count 4 bytes apiece, the 32 bits kRangeType is sure to hold.
// BlanksOf uses this to size the sparse form.
constexpr std::uint64_t kRangeRowBytes = 3 * 4;

// "[COUNT][5]", "[COUNT][8]" for rows, "[COUNT][8][2]" for 16x8 in the
// column order, "[COUNT][16]" for 16x8 columns band after band.
std::string Dimensions(std::uint32_t count, GlyphSize size, CellLayout layout) {
  const CellShape shape = ShapeOf(size, layout);
  std::string dimensions = "[" + std::to_string(count) + "][" + std::to_string(shape.pieces) + "]";
  if (shape.bytesPerPiece > 1) dimensions += "[" + std::to_string(shape.bytesPerPiece) + "]";
  return dimensions;
}

std::string Define(const TableForm& form, std::string_view suffix, const std::string& value) {
  return "#define " + form.name + std::string(suffix) + " " + value + std::string(form.lineEnd);
}

std::string Declaration(std::uint32_t count, GlyphSize size, const TableForm& form) {
  std::string head = "static const " + form.type + " " + form.name + " " + Dimensions(count, size, form.layout);
  if (!form.attribute.empty()) head += " " + form.attribute;
  return head + " = {" + std::string(form.lineEnd);
}

std::string Include(const TableForm& form) {
  // The stdint.h include is written only when the element type is one of its types, so a plain
  // char table needs no header.
  return cnames::IsStdintType(form.type) ? "#include <stdint.h>" + std::string(form.lineEnd) : std::string();
}

// The glyph text ends in a blank; a comma goes before it where another glyph
// follows, and a blank in its place on the last line, so that the comments of
// all lines stand in one column.
std::string EntryLine(const CellGrid& grid, std::uint32_t code, bool last, const TableForm& form) {
  std::string text = CellText(grid, form.layout);
  if (last) {
    text += ' ';
  } else {
    text.insert(text.size() - 1, 1, ',');
  }
  return std::string(kIndent) + text + std::string(kCommentStart) + CodeDescription(code) + std::string(kCommentEnd) +
         std::string(form.lineEnd);
}

std::string DenseTable(const GlyphFont& font, const TableForm& form, std::uint32_t count) {
  // The table spans every code from the front glyph's to the back glyph's, whether the font has it
  // or not.
  const std::uint32_t first = font.glyphs.front().code;
  const std::uint32_t last = font.glyphs.back().code;
  std::string text = Include(form) + Define(form, "_FIRST", HexCode(first)) +
                     Define(form, "_COUNT", std::to_string(count)) + Declaration(count, font.size, form);
  const CellGrid blank(font.size);
  // next walks the glyphs once, alongside the codes. A code matching it takes that glyph and moves
  // next on; any other code gets the blank cell. Glyphs 0x41 and 0x43 give three lines, the middle
  // one (0x42) blank.
  auto next = font.glyphs.begin();
  for (std::uint32_t index = 0; index < count; ++index) {
    const std::uint32_t code = first + index;
    const bool present = next != font.glyphs.end() && next->code == code;
    // Only the line of the last code drops its comma. That code always has a glyph, since it is
    // the font's back.
    text += EntryLine(present ? GridOfGlyph(*next, font.size) : blank, code, code == last, form);
    if (present) ++next;
  }
  return text + std::string(kTableEnd) + std::string(form.lineEnd);
}

std::string RangeTable(const std::vector<CodeRun>& runs, const TableForm& form) {
  const std::string end(form.lineEnd);
  std::string text = "static const " + std::string(kRangeType) + " " + form.name + "_ranges [" +
                     std::to_string(runs.size()) + "][3] = {" + end;
  text += std::string(kIndent) + "/* first code, count, index of the first */" + end;
  for (std::size_t index = 0; index < runs.size(); ++index) {
    const CodeRun& run = runs[index];
    text += std::string(kIndent) + "{ " + HexCode(run.first) + ", " + std::to_string(run.count) + ", " +
            std::to_string(run.firstIndex) + " }" + (index + 1 < runs.size() ? "," : "") + end;
  }
  return text + std::string(kTableEnd) + end;
}

// A binary search of the ranges, which rise and do not touch.
std::string LookupFunction(const TableForm& form) {
  const std::string end(form.lineEnd);
  const std::string& name = form.name;
  const std::string ranges = name + "_ranges";
  // The generated C keeps the half-open range [low, high) over the rows. At the else-if, code is
  // at least the row's first, so the unsigned subtraction cannot wrap; code - first >= count means
  // the code lies past this run. A hit returns the run's first index plus the code's offset in it.
  // The bound reads NAME_RANGE_COUNT, which SparseTable defines ahead of it.
  return "/* The index in " + name + " of the glyph of a code, or -1 where the font" + end +
         "   lacks it: a binary search of " + ranges + ". */" + end + "static inline long " + name +
         "_index(unsigned long code) {" + end + "  unsigned long low = 0, high = " + name + "_RANGE_COUNT;" + end +
         "  while (low < high) {" + end + "    unsigned long middle = low + (high - low) / 2;" + end +
         "    if (code < " + ranges + "[middle][0]) high = middle;" + end + "    else if (code - " + ranges +
         "[middle][0] >= " + ranges + "[middle][1]) low = middle + 1;" + end + "    else return (long)(" + ranges +
         "[middle][2] + (code - " + ranges + "[middle][0]));" + end + "  }" + end + "  return -1;" + end + "}" + end;
}

std::string SparseTable(const GlyphFont& font, const TableForm& form) {
  const auto count = static_cast<std::uint32_t>(font.glyphs.size());
  const std::vector<CodeRun> runs = CodeRunsOf(font);
  std::string text = Include(form) + Define(form, "_COUNT", std::to_string(count)) +
                     Define(form, "_RANGE_COUNT", std::to_string(runs.size())) + Declaration(count, font.size, form);
  // The glyphs go in font order with no blanks, so a glyph's index comes from the ranges, not from
  // subtracting a first code.
  for (const FontGlyph& glyph : font.glyphs) {
    text += EntryLine(GridOfGlyph(glyph, font.size), glyph.code, glyph.code == font.glyphs.back().code, form);
  }
  text += std::string(kTableEnd) + std::string(form.lineEnd);
  return text + RangeTable(runs, form) + LookupFunction(form);
}

}  // namespace

std::vector<CodeRun> CodeRunsOf(const GlyphFont& font) {
  std::vector<CodeRun> runs;
  for (std::size_t index = 0; index < font.glyphs.size(); ++index) {
    const std::uint32_t code = font.glyphs[index].code;
    // A new run opens whenever a code is not one past the current run's end. Codes 0x20, 0x21,
    // 0x30 give {0x20, 2, 0} and {0x30, 1, 2}; firstIndex is the font position of the run's first
    // glyph.
    if (runs.empty() || runs.back().first + runs.back().count != code) {
      runs.push_back({code, 0, static_cast<std::uint32_t>(index)});
    }
    ++runs.back().count;
  }
  return runs;
}

TableBlanks BlanksOf(const GlyphFont& font, CellLayout layout) {
  if (font.glyphs.empty()) return {};
  const std::uint64_t glyphBytes = CellByteCount(font.size, layout);
  // span is computed in 64 bits, so codes 0 to 0xFFFFFFFF do not wrap. Example: glyphs 0x41 and
  // 0x43 of 8 bytes each give span 3, table 24 bytes, blank 8, and sparse 2*8 + 2 runs*12 = 40. So
  // the sparse form can cost more than the blanks it saves.
  const std::uint64_t span = std::uint64_t{font.glyphs.back().code} - font.glyphs.front().code + 1;
  const std::uint64_t present = font.glyphs.size();
  return {span * glyphBytes, (span - present) * glyphBytes,
          present * glyphBytes + CodeRunsOf(font).size() * kRangeRowBytes};
}

FontText BuildFontTable(const GlyphFont& font, const TableForm& form) {
  // An empty font has no front or back, so it is refused before either form reads them.
  if (font.glyphs.empty()) return {std::nullopt, FontFailure::Unsuitable, "the font holds no glyph"};
  if (form.sparse) {
    // The sparse form is limited by the glyphs it holds, the dense one by the codes it spans.
    if (font.glyphs.size() > kMostTableGlyphs) {
      return {std::nullopt, FontFailure::Unsuitable,
              std::to_string(font.glyphs.size()) + " glyphs are more than a table holds, " +
                  std::to_string(kMostTableGlyphs)};
    }
    return {SparseTable(font, form), FontFailure::None, {}};
  }
  const std::uint32_t first = font.glyphs.front().code;
  const std::uint32_t last = font.glyphs.back().code;
  // The count is computed in 64 bits, so a span of the whole 32-bit range does not wrap to zero
  // before the limit check.
  const std::uint64_t count = std::uint64_t{last} - first + 1;
  if (count > kMostTableGlyphs) {
    return {std::nullopt, FontFailure::Unsuitable,
            "codes " + HexCode(first) + " to " + HexCode(last) + " make a table of " + std::to_string(count) +
                " glyphs, more than " + std::to_string(kMostTableGlyphs)};
  }
  return {DenseTable(font, form, static_cast<std::uint32_t>(count)), FontFailure::None, {}};
}

}  // namespace glyphwright

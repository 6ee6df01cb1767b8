/*
 * Reads and writes glyph sheets. SheetReader takes the text in one pass, skips comment lines, and
 * lets TakeLine pick its state from rowsRead_ and inGlyph_: between glyphs, inside a glyph
 * gathering rows into grid_, or past the last row waiting for a blank line. The first problem
 * found ends the read, prefixed with the current line number. WriteGlyphSheet goes the other way,
 * writing a header and a drawing for each glyph.
 */
#include "glyph_sheet.h"

#include "character_code.h"
#include "glyph_drawing.h"
#include "text_lines.h"

namespace glyphwright {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class SheetReader {
 public:
  SheetReader(std::string_view text, GlyphSize size) : lines_(text), size_(size), layout_(LayoutOf(size)) {}

  FontResult Read() {
    GlyphFont font{size_, {}};
    while (const auto line = lines_.Next()) {
      if (line->starts_with(kSheetCommentMark)) continue;
      std::string problem = TakeLine(*line, font);
      if (!problem.empty()) return Malformed(problem);
    }
    // Text that stops partway through a glyph's rows is malformed; a glyph whose rows are all read
    // needs no blank line after it.
    if (inGlyph_ && rowsRead_ < layout_.rows) return Malformed(RowsEndEarly());
    return {std::move(font), FontFailure::None, {}};
  }

 private:
  std::string TakeLine(std::string_view line, GlyphFont& font) {
    const bool blank = IsBlankLine(line);
    // Between glyphs, blank lines are skipped and any other line must be a header.
    if (rowsRead_ == 0 && !inGlyph_) return blank ? std::string() : TakeHeader(line, font);
    // All rows are read; only a blank line may come next, and it returns the reader to the
    // between-glyphs state.
    if (rowsRead_ == layout_.rows) {
      if (!blank) {
        return "expected a blank line after the " + std::to_string(layout_.rows) + " rows of glyph " +
               CodeDescription(font.glyphs.back().code);
      }
      rowsRead_ = 0;
      inGlyph_ = false;
      return {};
    }
    // A blank line before the last row means the glyph has too few rows.
    if (blank) return RowsEndEarly();
    std::string problem = DrawnRowProblem(line, layout_.columns, "row");
    if (!problem.empty()) return problem;
    SetDrawnRow(line, rowsRead_, grid_);
    // The glyph joins the font only when its last row arrives, so font.glyphs.back() names it in
    // the blank-line message.
    if (++rowsRead_ == layout_.rows) font.glyphs.push_back(GlyphOfGrid(code_, grid_));
    return {};
  }

  std::string TakeHeader(std::string_view line, GlyphFont& font) {
    const SheetHeaderSplit header = SplitSheetHeader(line);
    const auto code = ParseCharacterCode(header.code);
    if (!code || !IsSheetHeaderTail(header.rest)) {
      return "expected a character code (0x41, 65 or 'A'), found '" + std::string(line) + "'";
    }
    // The last glyph's code, if any, lets SheetCodeProblem keep codes rising with no repeats.
    const std::optional<std::uint32_t> previous =
        font.glyphs.empty() ? std::nullopt : std::optional(font.glyphs.back().code);
    if (std::string problem = SheetCodeProblem(*code, previous, previousHeaderLine_); !problem.empty()) return problem;
    code_ = *code;
    grid_ = CellGrid(size_);
    inGlyph_ = true;
    // Kept so that a repeated code can name the line where it first appeared.
    previousHeaderLine_ = lines_.Number();
    return {};
  }

  std::string RowsEndEarly() const {
    return "glyph " + CodeDescription(code_) + " ends after " + std::to_string(rowsRead_) + " rows, not " +
           std::to_string(layout_.rows);
  }

  FontResult Malformed(const std::string& problem) const {
    return FontFailed(FontFailure::Malformed, LinePrefix(lines_.Number()) + problem);
  }

  TextLines lines_;
  GlyphSize size_;
  GlyphLayout layout_;
  // A placeholder; each header replaces it with a grid of the sheet's size.
  CellGrid grid_{0, 0};
  std::uint32_t code_ = 0;
  int rowsRead_ = 0;
  bool inGlyph_ = false;
  std::size_t previousHeaderLine_ = 0;
};

}  // namespace

FontResult ReadGlyphSheet(std::string_view text, GlyphSize size) {
  // Editors on some systems start a text file with a byte order mark.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return SheetReader(text, size).Read();
}

std::string WriteGlyphSheet(const GlyphFont& font) {
  std::string sheet;
  for (const FontGlyph& glyph : font.glyphs) {
    if (!sheet.empty()) sheet += '\n';
    sheet += SheetHeaderOf(glyph.code) + "\n";
    sheet += DrawGrid(GridOfGlyph(glyph, font.size));
  }
  return sheet;
}

}  // namespace glyphwright

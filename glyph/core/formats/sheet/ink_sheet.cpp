/*
 * Reads and writes the ink sheet, a plain-text font: a line "font NAME", a header of key and value
 * lines, then glyphs set apart by blank lines, each a code line with its advance and perhaps an
 * offset, followed by rows of cells. ReadInkSheet runs InkSheetReader, a state machine fed one
 * line at a time that stops at the first malformed line and reports its number. WriteInkSheet
 * emits the same layout. SheetCannotHold checks a font's header numbers and glyph advances and
 * offsets against the ranges the reader accepts. IsInkSheet looks only at the first line that is
 * neither blank nor a comment.
 */
#include "ink_sheet.h"

#include <charconv>
#include <map>

#include "character_code.h"
#include "glyph_drawing.h"
#include "text_lines.h"

namespace glyphwright {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kFontKey = "font";
constexpr std::string_view kAdvanceKey = "advance";
constexpr std::string_view kOffsetKey = "offset";
// Written after a row's cells, set off by blanks, to mark the row that stands on the baseline.
constexpr char kBaselineMark = '_';

// The header's numbers: the pixel size within the reader's limits, the
// others as large as a glyph's side, either way.
struct HeaderField {
  std::string_view key;
  // Inclusive bounds of the value; needed fields must appear in the header, the others may be left
  // out.
  std::int64_t least;
  std::int64_t most;
  bool needed;
};
// SheetCannotHold pairs these entries by position with pixel-size, ascent, descent and
// line-height, so this order is relied on.
constexpr HeaderField kHeaderFields[] = {
    {"pixel-size", 1, kMostPixelSize, true},
    {"ascent", -kMostInkSide, kMostInkSide, true},
    {"descent", -kMostInkSide, kMostInkSide, true},
    {"line-height", 0, 2 * kMostInkSide, false},
};
constexpr std::string_view kSourceKey = "source";

std::string_view Trimmed(std::string_view text) {
  // A text of blanks only, or an empty one, gives an empty view.
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The first word of the text, and the rest with its blanks trimmed.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
  text = Trimmed(text);
  // A single word has no blank, so find_first_of gives npos and the clamp makes the word the whole
  // text.
  const std::size_t end = std::min(text.find_first_of(kBlanks), text.size());
  return {text.substr(0, end), Trimmed(text.substr(end))};
}

std::optional<std::int64_t> IntegerOf(std::string_view text, std::int64_t least, std::int64_t most) {
  std::int64_t value = 0;
  // from_chars reads decimal only and takes no leading '+', so "+3" and "0x10" are refused;
  // trailing characters are refused by the end check.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < least || value > most) return std::nullopt;
  return value;
}

// "font NAME" from the line's first character, as a code's line starts.
bool IsFontLine(std::string_view line) { return line.starts_with(kFontKey) && SplitWord(line).first == kFontKey; }

class InkSheetReader {
 public:
  explicit InkSheetReader(std::string_view text) : lines_(text) {}

  InkFontResult Read() {
    // A comment line is passed over only when the mark is its first character, in any state, so it
    // neither ends the header nor splits a glyph.
    while (const auto line = lines_.Next()) {
      if (line->starts_with(kSheetCommentMark)) continue;
      if (std::string problem = TakeLine(*line); !problem.empty()) return Malformed(problem);
    }
    std::string problem;
    // In the header state, a header that no blank line closed is still checked, so a sheet with a
    // header and no glyphs is valid; between glyphs there is nothing left to finish.
    if (state_ == State::BeforeFont) problem = "expected a line 'font NAME' to start the sheet";
    if (state_ == State::Header) problem = HeaderProblem();
    if (state_ == State::Rows) problem = FinishGlyph();
    if (!problem.empty()) return Malformed(problem);
    return {std::move(font_), FontFailure::None, {}, {}};
  }

 private:
  enum class State { BeforeFont, Header, BetweenGlyphs, Rows };

  std::string TakeLine(std::string_view line) {
    const bool blank = IsBlankLine(line);
    switch (state_) {
      case State::BeforeFont:
        if (blank) return {};
        if (!IsFontLine(line)) return "expected a line 'font NAME' to start the sheet";
        font_.name = std::string(SplitWord(line).second);
        state_ = State::Header;
        return {};
      case State::Header:
        if (!blank) return TakeHeaderField(line);
        state_ = State::BetweenGlyphs;
        return HeaderProblem();
      case State::BetweenGlyphs:
        if (blank) return {};
        state_ = State::Rows;
        return TakeGlyphHeader(line);
      case State::Rows:
        if (!blank) return TakeRow(line);
        state_ = State::BetweenGlyphs;
        return FinishGlyph();
    }
    return {};
  }

  std::string TakeHeaderField(std::string_view line) {
    const auto [key, value] = SplitWord(line);
    // emplace keeps the line of the first occurrence, which names the earlier line in the
    // duplicate message. Unknown keys are recorded too, but they fail below anyway.
    if (const auto [earlier, isNew] = headerLines_.emplace(std::string(key), lines_.Number()); !isNew) {
      return "'" + std::string(key) + "' again; it was first given on line " + std::to_string(earlier->second);
    }
    if (key == kSourceKey) {
      font_.source = std::string(value);
      return {};
    }
    for (const HeaderField& field : kHeaderFields) {
      if (key != field.key) continue;
      const auto number = IntegerOf(value, field.least, field.most);
      if (!number) {
        return std::string(key) + " needs a whole number from " + std::to_string(field.least) + " to " +
               std::to_string(field.most) + ", found '" + std::string(value) + "'";
      }
      // The range check above bounds the value before it is narrowed to int.
      const int whole = static_cast<int>(*number);
      if (key == "pixel-size") font_.pixelSize = whole;
      if (key == "ascent") font_.ascent = whole;
      if (key == "descent") font_.descent = whole;
      if (key == "line-height") font_.lineHeight = whole;
      return {};
    }
    return "expected pixel-size, ascent, descent, line-height or source in the header, found '" + std::string(line) +
           "' (a blank line ends the header)";
  }

  std::string HeaderProblem() {
    for (const HeaderField& field : kHeaderFields) {
      if (field.needed && !headerLines_.contains(std::string(field.key))) {
        return "the header gives no " + std::string(field.key);
      }
    }
    // Only a line-height that is absent is derived from the ascent and descent; one that is given,
    // even 0, is kept.
    if (!headerLines_.contains("line-height")) font_.lineHeight = LineHeightOf(font_.ascent, font_.descent);
    return {};
  }

  std::string TakeGlyphHeader(std::string_view line) {
    const SheetHeaderSplit header = SplitSheetHeader(line);
    const auto code = ParseCharacterCode(header.code);
    if (!code) return "expected a character code (0x41, 65 or 'A'), found '" + std::string(line) + "'";
    const std::optional<std::uint32_t> previous =
        font_.glyphs.empty() ? std::nullopt : std::optional(font_.glyphs.back().code);
    if (std::string problem = SheetCodeProblem(*code, previous, glyphLine_); !problem.empty()) return problem;
    // Checked before the new glyph is started, so reaching the count refuses the one more glyph.
    if (font_.glyphs.size() == kMostInkGlyphs) return "more than " + std::to_string(kMostInkGlyphs) + " glyphs";
    glyph_ = InkGlyph{};
    glyph_.code = *code;
    glyphLine_ = lines_.Number();
    markRow_.reset();
    offsetGiven_ = false;
    // Everything from a comment mark on is dropped, yet the error message quotes the whole rest,
    // comment included.
    std::string_view rest = header.rest.substr(0, header.rest.find(kSheetCommentMark));
    const std::string expected =
        "expected 'advance N' and maybe 'offset X Y' after the code, found '" + std::string(Trimmed(header.rest)) + "'";
    auto [key, after] = SplitWord(rest);
    if (key != kAdvanceKey) return expected;
    auto [advance, tail] = SplitWord(after);
    const auto advanceValue = IntegerOf(advance, -kMostInkSide, kMostInkSide);
    if (!advanceValue) return expected;
    glyph_.advance = static_cast<int>(*advanceValue);
    // Without an offset, offsetGiven_ stays false and FinishGlyph takes the y offset from the row
    // marked '_'.
    if (tail.empty()) return {};
    const auto [offsetKey, offsets] = SplitWord(tail);
    const auto [x, yText] = SplitWord(offsets);
    const auto xValue = IntegerOf(x, -kMostInkSide, kMostInkSide);
    const auto yValue = IntegerOf(yText, -kMostInkSide, kMostInkSide);
    // The tail must be exactly "offset X Y": a word after Y makes yText fail IntegerOf.
    if (offsetKey != kOffsetKey || !xValue || !yValue) return expected;
    glyph_.xOffset = static_cast<int>(*xValue);
    glyph_.yOffset = static_cast<int>(*yValue);
    offsetGiven_ = true;
    return {};
  }

  std::string TakeRow(std::string_view line) {
    const std::size_t end = std::min(line.find_first_of(kBlanks), line.size());
    const std::string_view cells = line.substr(0, end);
    const std::string_view mark = Trimmed(line.substr(end));
    if (!mark.empty() && mark != std::string_view(&kBaselineMark, 1)) {
      return "a row may end in '_', the baseline's mark, found '" + std::string(mark) + "'";
    }
    // The first row fixes the width; DrawnRowProblem then holds every later row to it.
    if (glyph_.height == 0) {
      if (cells.empty() || static_cast<std::int64_t>(cells.size()) > kMostInkSide) {
        return "row has " + std::to_string(cells.size()) + " cells, not 1 to " + std::to_string(kMostInkSide);
      }
      glyph_.width = static_cast<int>(cells.size());
    }
    if (std::string problem = DrawnRowProblem(cells, glyph_.width, "row"); !problem.empty()) return problem;
    const auto pixels = InkPixelsOf(glyph_.width, glyph_.height + 1);
    // InkPixelsOf counts the glyph with the new row added. Comparing with the budget still left,
    // rather than adding to totalPixels_, cannot overflow, and totalPixels_ never passes
    // kMostInkPixels because every finished glyph was held to this check.
    if (!pixels || *pixels > kMostInkPixels - totalPixels_) {
      return "glyph " + CodeDescription(glyph_.code) + " makes the sheet too large: more than " +
             std::to_string(kMostInkSide) + " rows, or " + std::to_string(kMostInkPixels) + " pixels in all";
    }
    if (!mark.empty()) {
      if (markRow_) return "a second row marked '_'; the baseline is marked once";
      // The mark is the 0-based index of the row being added, taken before height grows.
      markRow_ = glyph_.height;
    }
    for (const char cell : cells) glyph_.pixels.push_back(cell == kBlackMark ? 1 : 0);
    ++glyph_.height;
    return {};
  }

  std::string FinishGlyph() {
    // Counted before the checks below; a failure ends the read, so the total matters only for
    // glyphs that pass.
    totalPixels_ += glyph_.pixels.size();
    const std::string name = "glyph " + CodeDescription(glyph_.code) + " (line " + std::to_string(glyphLine_) + ")";
    if (!offsetGiven_ && glyph_.height > 0) {
      if (!markRow_) return name + " marks no row '_' on the baseline and gives no offset";
      // Puts the marked row on the baseline: with height 7 and the mark on the sixth row (index
      // 5), yOffset = 5 - 6 = -1; a mark on the last row gives 0.
      glyph_.yOffset = *markRow_ - (glyph_.height - 1);
    }
    // The mark and the offset must agree: a glyph whose offset puts the baseline on one of its
    // rows must mark that row (shown 1-based), and a marked row must be the one the offset places
    // there. A glyph with no rows, no offset and no mark passes.
    if (glyph_.BaselineRow() != markRow_) {
      return glyph_.BaselineRow() ? name + " stands on the baseline with row " +
                                        std::to_string(*glyph_.BaselineRow() + 1) + ", which is not marked '_'"
                                  : name + " has a row marked '_', but its offset puts the baseline outside its rows";
    }
    font_.glyphs.push_back(std::move(glyph_));
    return {};
  }

  InkFontResult Malformed(const std::string& problem) const {
    // Prefixed with the line the reader stands on, which at the end of the text is the last line
    // read.
    return InkFontFailed(FontFailure::Malformed, LinePrefix(lines_.Number()) + problem);
  }

  TextLines lines_;
  State state_ = State::BeforeFont;
  InkFont font_;
  // Header key to the line it first appeared on, used both to refuse duplicates and to find needed
  // keys that are absent.
  std::map<std::string, std::size_t, std::less<>> headerLines_;
  InkGlyph glyph_;
  // Line of the current glyph's code line, for messages and for SheetCodeProblem's check of the
  // next code.
  std::size_t glyphLine_ = 0;
  std::optional<int> markRow_;
  bool offsetGiven_ = false;
  // Pixels of all finished glyphs, held under kMostInkPixels across the sheet.
  std::uint64_t totalPixels_ = 0;
};

std::string_view WithoutByteOrderMark(std::string_view text) {
  // Editors on some systems start a text file with a byte order mark.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

// A name or source on a line of its own: control characters would end or
// garble the line.
std::string OneLine(std::string_view text) {
  // Trimmed first, so a control character at either end becomes an inner space only if it sat
  // between other characters.
  std::string line(Trimmed(text));
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return line;
}

}  // namespace

InkFontResult ReadInkSheet(std::string_view text) { return InkSheetReader(WithoutByteOrderMark(text)).Read(); }

bool IsInkSheet(std::string_view text) {
  TextLines lines(WithoutByteOrderMark(text));
  while (const auto line = lines.Next()) {
    if (line->starts_with(kSheetCommentMark) || IsBlankLine(*line)) continue;
    // Only the first line that counts decides; a sheet with nothing but blanks and comments is not
    // an ink sheet.
    return IsFontLine(*line);
  }
  return false;
}

namespace {

// "the advance 2000 of 0x41 'A'", held to what the sheet takes.
std::optional<std::string> OutOfRange(std::string_view what, std::int64_t value, std::int64_t least, std::int64_t most,
                                      const std::string& of = {}) {
  if (value >= least && value <= most) return std::nullopt;
  return "the sheet cannot hold " + std::string(what) + " " + std::to_string(value) + of + ": it takes " +
         std::to_string(least) + " to " + std::to_string(most);
}

}  // namespace

std::optional<std::string> SheetCannotHold(const InkFont& font) {
  const std::int64_t header[] = {font.pixelSize, font.ascent, font.descent, font.lineHeight};
  // Catches a count that differs from kHeaderFields, not a change of order.
  static_assert(std::size(header) == std::size(kHeaderFields));
  for (std::size_t field = 0; field < std::size(kHeaderFields); ++field) {
    const HeaderField& taken = kHeaderFields[field];
    if (auto problem = OutOfRange("the " + std::string(taken.key), header[field], taken.least, taken.most)) {
      return problem;
    }
  }
  for (const InkGlyph& glyph : font.glyphs) {
    const std::string of = " of " + CodeDescription(glyph.code);
    for (const auto& [what, value] : {std::pair{"the advance", glyph.advance}, std::pair{"the x offset", glyph.xOffset},
                                      std::pair{"the y offset", glyph.yOffset}}) {
      // Glyph widths and heights are not checked here.
      if (auto problem = OutOfRange(what, value, -kMostInkSide, kMostInkSide, of)) return problem;
    }
  }
  return std::nullopt;
}

std::string WriteInkSheet(const InkFont& font) {
  const std::string name = OneLine(font.name);
  // An empty name gives a bare "font" line, which IsFontLine still accepts.
  std::string sheet = std::string(kFontKey) + (name.empty() ? "" : " ") + name + "\n";
  sheet += "pixel-size " + std::to_string(font.pixelSize) + "\n";
  sheet += "ascent " + std::to_string(font.ascent) + "\n";
  sheet += "descent " + std::to_string(font.descent) + "\n";
  sheet += "line-height " + std::to_string(font.lineHeight) + "\n";
  // Left out when empty; the reader then leaves source empty as well.
  if (!font.source.empty()) sheet += std::string(kSourceKey) + " " + OneLine(font.source) + "\n";
  for (const InkGlyph& glyph : font.glyphs) {
    // The blank line before each glyph ends the header or the previous glyph, as the reader needs.
    sheet += "\n" + SheetHeaderOf(glyph.code) + " " + std::string(kAdvanceKey) + " " + std::to_string(glyph.advance);
    const std::optional<int> baselineRow = glyph.BaselineRow();
    // A glyph with no rows reads back with y offset 0 when no offset is given, so only a nonzero
    // one must be written. One with rows reads back only from its '_' mark, so the offset is
    // written when the baseline falls outside its rows.
    const bool placed = glyph.height == 0 ? glyph.yOffset == 0 : baselineRow.has_value();
    if (glyph.xOffset != 0 || !placed) {
      sheet +=
          " " + std::string(kOffsetKey) + " " + std::to_string(glyph.xOffset) + " " + std::to_string(glyph.yOffset);
    }
    sheet += "\n";
    for (int row = 0; row < glyph.height; ++row) {
      for (int column = 0; column < glyph.width; ++column) {
        sheet += glyph.IsBlack(column, row) ? kBlackMark : kWhiteMark;
      }
      // Matches the reader: the marked row is the glyph's baseline row.
      if (baselineRow == row) sheet += std::string(" ") + kBaselineMark;
      sheet += "\n";
    }
  }
  return sheet;
}

}  // namespace glyphwright

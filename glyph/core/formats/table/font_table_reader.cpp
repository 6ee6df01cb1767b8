#include "font_table_reader.h"

#include <vector>

#include "brace_list.h"
#include "c_tokens.h"
#include "character_code.h"
#include "font_table.h"

namespace glyphwright {
namespace {

using ctext::BraceListVisitor;
using ctext::CIntegerValue;
using ctext::CToken;
using ctext::CTokenizer;
using ctext::Quote;
using ctext::TextPosition;
using ctext::TextProblem;
using ctext::TokenKind;

using Problem = std::optional<TextProblem>;

constexpr std::string_view kFirstSuffix = "_FIRST";
constexpr std::string_view kRangesSuffix = "_ranges";
// The depths of the table's brace lists: the table, a glyph, a group of a
// glyph's bytes (a column's bands, or a band's columns).
constexpr std::size_t kTableDepth = 1;
constexpr std::size_t kGlyphDepth = 2;
constexpr std::size_t kGroupDepth = 3;

// "1 byte", "4 bytes".
std::string ByteCount(std::size_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

// How the table's braces hold its glyphs; the first thing inside a list
// decides for that list.
enum class TableShape { Undecided, Flat, Grouped };
enum class GlyphShape { Undecided, Bytes, Groups };

// A glyph's bytes may stand in groups of a column's bands ([N][8][2] of
// 16x8 in the column order) or of a band's columns ([N][2][8] of 16x8 band
// after band); nothing where the layout makes no groups. Messages call a
// band a page, as the command line's `--layout pages` does.
struct ByteGroups {
  std::size_t bytes = 0;
  std::string_view name;  // what a group is, as messages name it
};

ByteGroups GroupsOf(GlyphSize size, CellLayout layout) {
  if (BandsOf(size) < 2 || layout == CellLayout::Rows) return {};
  if (layout == CellLayout::ColumnOrder) return {static_cast<std::size_t>(BandsOf(size)), "column"};
  return {static_cast<std::size_t>(size.columns), "page"};
}

// Takes the table's brace lists as the grammar hands them over and makes
// glyphs of their bytes.
class GlyphCollector : public BraceListVisitor {
 public:
  GlyphCollector(GlyphSize size, CellLayout layout, std::uint32_t first)
      : size_(size),
        layout_(layout),
        bytesPerGlyph_(CellByteCount(size, layout)),
        groups_(GroupsOf(size, layout)),
        first_(first) {}

  Problem Open(const CToken& brace, std::size_t depth) override {
    if (depth == kGlyphDepth && Decide(tableShape_, TableShape::Grouped) == TableShape::Grouped) {
      glyphShape_ = GlyphShape::Undecided;
      return std::nullopt;
    }
    if (depth == kGroupDepth && groups_.bytes != 0 && bytes_.empty()) Decide(glyphShape_, GlyphShape::Groups);
    if (depth == kGroupDepth && glyphShape_ == GlyphShape::Groups) return OpenGroup(brace);
    return ByteElement(brace);
  }

  Problem Element(const CToken& token, std::size_t depth) override {
    if (depth == kTableDepth && Decide(tableShape_, TableShape::Flat) == TableShape::Grouped) {
      return Failed(token, ctext::NoOpeningBrace(GlyphName(), token));
    }
    if (depth == kGlyphDepth && Decide(glyphShape_, GlyphShape::Bytes) == GlyphShape::Groups) {
      return Failed(
          token, GlyphName() + ": " +
                     ctext::NoOpeningBrace(std::string(groups_.name) + " " + std::to_string(NextGroup() + 1), token));
    }
    return ByteElement(token);
  }

  Problem Close(const CToken& brace, std::size_t depth) override {
    if (depth == kTableDepth) return CloseTable(brace);
    if (depth == kGlyphDepth) return CloseGlyph(brace);
    return CloseGroup(brace);
  }

  GlyphFont TakeFont() { return std::move(font_); }
  // Malformed, but Unsuitable for a glyph whose code would be too large.
  FontFailure Failure() const { return failure_; }

 private:
  template <typename Shape>
  static Shape Decide(Shape& shape, Shape first) {
    if (shape == Shape::Undecided) shape = first;
    return shape;
  }

  static Problem Failed(const CToken& at, std::string what) { return TextProblem{at.position, std::move(what)}; }

  std::string GlyphName() const {
    const std::uint64_t code = std::uint64_t{first_} + font_.glyphs.size();
    return "glyph " + std::to_string(font_.glyphs.size()) + " (" + CodeDescription(static_cast<std::uint32_t>(code)) +
           ")";
  }

  // The group that the next one would fill, and the one being filled.
  std::size_t NextGroup() const { return bytes_.size() / groups_.bytes; }
  std::size_t GroupBytes() const { return bytes_.size() - groupStart_; }
  std::string GroupName() const {
    return GlyphName() + ", " + std::string(groups_.name) + " " + std::to_string(groupStart_ / groups_.bytes + 1);
  }

  // A byte where the lists' shape puts one: at depth 1 of a flat table, 2
  // of a glyph of bytes, 3 of a group. A glyph or a group that is full takes
  // no more.
  Problem ByteElement(const CToken& token) {
    if (glyphShape_ == GlyphShape::Bytes && bytes_.size() == bytesPerGlyph_) {
      return Failed(token, GlyphName() + " has more than " + std::to_string(bytesPerGlyph_) + " bytes");
    }
    if (glyphShape_ == GlyphShape::Groups && GroupBytes() == groups_.bytes) {
      return Failed(token, GroupName() + " has more than " + ByteCount(groups_.bytes));
    }
    if (Problem problem = TakeByte(token)) return problem;
    if (tableShape_ == TableShape::Flat && bytes_.size() == bytesPerGlyph_) return FinishGlyph(token);
    return std::nullopt;
  }

  // A byte of the current glyph, its index counted from 1 in messages.
  Problem TakeByte(const CToken& token) {
    const std::string byteName = GlyphName() + ", byte " + std::to_string(bytes_.size() + 1);
    if (token.kind == TokenKind::OpenBrace) return Failed(token, byteName + ": expected a byte, found '{'");
    const ctext::ByteValue byte = ctext::ByteValueOf(token);
    if (byte.problem) return Failed(token, byteName + ": " + byte.problem->what);
    if (layout_ == CellLayout::Rows && byte.value > MostRowByte(size_)) {
      return Failed(token, byteName + ": " + Quote(token.text) + " is more than " + std::to_string(MostRowByte(size_)) +
                               ", the largest row of " + std::to_string(size_.columns) + " cells");
    }
    bytes_.push_back(byte.value);
    return std::nullopt;
  }

  Problem OpenGroup(const CToken& brace) {
    const std::size_t groups = bytesPerGlyph_ / groups_.bytes;
    if (NextGroup() == groups) {
      return Failed(brace,
                    GlyphName() + " has more than " + std::to_string(groups) + " " + std::string(groups_.name) + "s");
    }
    groupStart_ = bytes_.size();
    return std::nullopt;
  }

  Problem CloseGroup(const CToken& brace) {
    if (GroupBytes() == groups_.bytes) return std::nullopt;
    return Failed(brace, GroupName() + " has " + ByteCount(GroupBytes()) + ", not " + std::to_string(groups_.bytes));
  }

  Problem CloseGlyph(const CToken& brace) {
    if (bytes_.size() != bytesPerGlyph_) {
      return Failed(brace,
                    GlyphName() + " has " + ByteCount(bytes_.size()) + ", not " + std::to_string(bytesPerGlyph_));
    }
    return FinishGlyph(brace);
  }

  Problem CloseTable(const CToken& brace) {
    if (bytes_.empty()) return std::nullopt;
    return Failed(brace, "the table ends inside " + GlyphName() + ", after " + std::to_string(bytes_.size()) +
                             " of its " + ByteCount(bytesPerGlyph_));
  }

  Problem FinishGlyph(const CToken& at) {
    const std::uint64_t code = std::uint64_t{first_} + font_.glyphs.size();
    if (code > kLastCharacterCode) {
      failure_ = FontFailure::Unsuitable;
      return Failed(at, "glyph " + std::to_string(font_.glyphs.size()) + " would have code " +
                            HexCode(static_cast<std::uint32_t>(code)) + ", beyond " + HexCode(kLastCharacterCode));
    }
    font_.glyphs.push_back(GlyphOfGrid(static_cast<std::uint32_t>(code), GridOfCellBytes(bytes_, size_, layout_)));
    bytes_.clear();
    return std::nullopt;
  }

  GlyphSize size_;
  CellLayout layout_;
  std::size_t bytesPerGlyph_;
  ByteGroups groups_;
  std::uint32_t first_;
  TableShape tableShape_ = TableShape::Undecided;
  GlyphShape glyphShape_ = GlyphShape::Undecided;
  std::size_t groupStart_ = 0;
  GlyphFont font_;
  std::vector<std::uint8_t> bytes_;
  FontFailure failure_ = FontFailure::Malformed;
};

// The rows { first code, count, index of the first } of a sparse table's
// NAME_ranges, as font-export --sparse writes them.
class RangeCollector : public BraceListVisitor {
 public:
  Problem Open(const CToken& brace, std::size_t depth) override {
    if (depth != kGlyphDepth) return Failed(brace, RangeName() + ": expected a number, found '{'");
    row_.clear();
    return std::nullopt;
  }

  Problem Element(const CToken& token, std::size_t depth) override {
    if (depth != kGlyphDepth) return Failed(token, ctext::NoOpeningBrace(RangeName(), token));
    if (row_.size() == kRangeNumbers) return Failed(token, RangeName() + " has more than 3 numbers");
    const auto value = CIntegerValue(token.text);
    if (!value || *value > kLastCharacterCode) {
      return Failed(token, RangeName() + ": " + Quote(token.text) + " is not a number from 0 to " +
                               std::to_string(kLastCharacterCode));
    }
    row_.push_back(static_cast<std::uint32_t>(*value));
    return std::nullopt;
  }

  Problem Close(const CToken& brace, std::size_t depth) override {
    if (depth != kGlyphDepth) return std::nullopt;
    if (row_.size() != kRangeNumbers) {
      return Failed(brace, RangeName() + " has " + std::to_string(row_.size()) + " numbers, not 3");
    }
    if (Problem problem = CheckRow(brace)) return problem;
    runs_.push_back({row_[0], row_[1], row_[2]});
    return std::nullopt;
  }

  const std::vector<CodeRun>& Runs() const { return runs_; }

 private:
  static constexpr std::size_t kRangeNumbers = 3;

  static Problem Failed(const CToken& at, std::string what) { return TextProblem{at.position, std::move(what)}; }
  std::string RangeName() const { return "range " + std::to_string(runs_.size() + 1); }

  // Ranges rise without touching, and each one's glyphs follow the last's.
  Problem CheckRow(const CToken& brace) const {
    const CodeRun run{row_[0], row_[1], row_[2]};
    const std::uint64_t end = std::uint64_t{run.first} + run.count;
    if (run.count == 0 || end - 1 > kLastCharacterCode) {
      return Failed(brace, RangeName() + ": " + std::to_string(run.count) + " codes from " + HexCode(run.first) +
                               " are no range of character codes");
    }
    const std::uint64_t index = runs_.empty() ? 0 : std::uint64_t{runs_.back().firstIndex} + runs_.back().count;
    if (!runs_.empty() && run.first < std::uint64_t{runs_.back().first} + runs_.back().count) {
      return Failed(brace, RangeName() + " starts at " + HexCode(run.first) + ", within or below the range before it");
    }
    if (run.firstIndex != index) {
      return Failed(
          brace, RangeName() + " starts at glyph " + std::to_string(run.firstIndex) + ", not " + std::to_string(index));
    }
    return std::nullopt;
  }

  std::vector<std::uint32_t> row_;
  std::vector<CodeRun> runs_;
};

class TableReader {
 public:
  TableReader(std::string_view text, GlyphSize size, CellLayout layout) : tokens_(text), size_(size), layout_(layout) {}

  FontResult Read(std::optional<std::uint32_t> firstCode) {
    const bool givenFirst = firstCode.has_value();
    std::string_view name;
    CToken open;
    if (!FindTable(name, open)) return Failed();
    if (!firstCode && !FirstCodeOf(name, firstCode)) return Failed();
    GlyphCollector glyphs(size_, layout_, firstCode.value_or(0));
    if (const auto problem = ctext::ReadBraceList(tokens_, open, glyphs)) {
      return FontFailed(glyphs.Failure(), ctext::ProblemText(*problem));
    }
    GlyphFont font = glyphs.TakeFont();
    if (font.glyphs.empty()) return FontFailed(FontFailure::Unsuitable, "the table holds no glyph");
    font.size = size_;
    std::optional<std::vector<CodeRun>> runs;
    if (!ReadRanges(name, runs)) return Failed();
    if (runs && givenFirst) {
      return FontFailed(FontFailure::Unsuitable, "the table's " + std::string(name) + std::string(kRangesSuffix) +
                                                     " give its codes; --first goes with a table without them");
    }
    if (runs && !CodeFromRanges(*runs, font)) return FontFailed(FontFailure::Malformed, message_);
    return {std::move(font), FontFailure::None, {}};
  }

 private:
  bool Fail(const TextProblem& problem) {
    message_ = ctext::ProblemText(problem);
    return false;
  }
  FontResult Failed() const { return FontFailed(FontFailure::Malformed, message_); }

  // Up to the table's opening brace; the name is the word before the first
  // '[' or '=' of the declaration that holds it.
  bool FindTable(std::string_view& name, CToken& open) {
    std::string_view lastWord;
    for (open = tokens_.Next(); open.kind != TokenKind::OpenBrace; open = tokens_.Next()) {
      if (open.kind == TokenKind::UnclosedComment) return Fail(ctext::UnclosedCommentProblem(open));
      if (open.kind == TokenKind::End) return Fail({open.position, "no table: the text holds no '{'"});
      if (open.kind == TokenKind::Word) lastWord = open.text;
      if ((open.text == "[" || open.text == "=") && name.empty()) name = lastWord;
      if (open.text == ";") name = {};
    }
    return true;
  }

  // A sparse table's NAME_ranges, after the table; nothing where the text
  // holds none.
  bool ReadRanges(std::string_view name, std::optional<std::vector<CodeRun>>& runs) {
    if (name.empty()) return true;
    const std::string rangesName = std::string(name) + std::string(kRangesSuffix);
    CToken token = tokens_.Next();
    for (; token.kind != TokenKind::End && token.text != rangesName; token = tokens_.Next()) {
      if (token.kind == TokenKind::UnclosedComment) return true;
    }
    if (token.kind == TokenKind::End) return true;
    // An unclosed comment is the tokenizer's last word: it gives it again
    // and again.
    for (token = tokens_.Next(); token.kind != TokenKind::OpenBrace; token = tokens_.Next()) {
      if (token.kind == TokenKind::UnclosedComment) return Fail(ctext::UnclosedCommentProblem(token));
      if (token.kind == TokenKind::End || token.text == ";") {
        return Fail({token.position, rangesName + " holds no '{'"});
      }
    }
    RangeCollector collector;
    if (const auto problem = ctext::ReadBraceList(tokens_, token, collector)) {
      return Fail({problem->position, rangesName + ", " + problem->what});
    }
    runs = collector.Runs();
    return true;
  }

  // The codes of the glyphs, range by range; the ranges must hold them all.
  bool CodeFromRanges(const std::vector<CodeRun>& runs, GlyphFont& font) {
    const std::uint64_t count = runs.empty() ? 0 : std::uint64_t{runs.back().firstIndex} + runs.back().count;
    if (count != font.glyphs.size()) {
      message_ =
          "the ranges hold " + std::to_string(count) + " glyphs, the table " + std::to_string(font.glyphs.size());
      return false;
    }
    for (const CodeRun& run : runs) {
      for (std::uint32_t step = 0; step < run.count; ++step) font.glyphs[run.firstIndex + step].code = run.first + step;
    }
    return true;
  }

  bool FirstCodeOf(std::string_view name, std::optional<std::uint32_t>& firstCode) {
    const std::string defineName = std::string(name) + std::string(kFirstSuffix);
    const auto define = name.empty() ? std::nullopt : tokens_.Define(defineName);
    if (!define) return true;
    // A character constant names the code as well as a number does.
    auto code = CIntegerValue(define->text);
    if (!code) code = ParseCharacterCode(define->text);
    if (!code || *code > kLastCharacterCode) {
      return Fail({define->position, defineName + " is " + Quote(define->text) + ", not a character code"});
    }
    firstCode = static_cast<std::uint32_t>(*code);
    return true;
  }

  CTokenizer tokens_;
  GlyphSize size_;
  CellLayout layout_;
  std::string message_;
};

}  // namespace

FontResult ReadFontTable(std::string_view text, GlyphSize size, CellLayout layout,
                         std::optional<std::uint32_t> firstCode) {
  return TableReader(text, size, layout).Read(firstCode);
}

}  // namespace glyphwright

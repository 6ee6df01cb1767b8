/*
 * Reads a C array of fixed-size glyphs back into a GlyphFont. TableReader takes the first opening
 * brace as the table, together with the declared name before it. The first code comes from the
 * argument, then from a NAME_FIRST define, and otherwise is 0. ReadBraceList then walks the lists
 * from the same tokenizer with a GlyphCollector as visitor. The collector accepts a flat run of
 * bytes or one list per glyph, and for 16x8 glyphs also one list per column pair; the first item
 * at each depth fixes that shape. Glyph i gets code first + i, and every problem carries its line
 * and column.
 */
#include "font_table_reader.h"

#include <vector>

#include "brace_list.h"
#include "c_tokens.h"
#include "character_code.h"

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
constexpr auto kBytesPerColumnPair = static_cast<std::size_t>(kTallColumnBytes);

// The depths of the table's brace lists: the table, a glyph, a column pair.
constexpr std::size_t kTableDepth = 1;
constexpr std::size_t kGlyphDepth = 2;
constexpr std::size_t kColumnPairDepth = 3;

std::string PlaceOf(const TextPosition& position) {
  return "line " + std::to_string(position.line) + ", column " + std::to_string(position.column) + ": ";
}

// "1 byte", "4 bytes".
std::string ByteCount(std::size_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

// How the table's braces hold its glyphs; the first thing inside a list
// decides for that list.
enum class TableShape { Undecided, Flat, Grouped };
// The glyph shape is reset at each glyph's opening brace, so glyphs of the same table are judged
// one by one.
enum class GlyphShape { Undecided, Bytes, ColumnPairs };

// Takes the table's brace lists as the grammar hands them over and makes
// glyphs of their bytes.
class GlyphCollector : public BraceListVisitor {
 public:
  GlyphCollector(GlyphSize size, ByteLayout layout, std::uint32_t first)
      : size_(size), layout_(layout), bytesPerGlyph_(GlyphByteCount(size, layout)), first_(first) {}

  // A brace at depth 2 in a table that is already flat falls through to ByteElement, and TakeByte
  // refuses it as "expected a byte".
  Problem Open(const CToken& brace, std::size_t depth) override {
    if (depth == kGlyphDepth && Decide(tableShape_, TableShape::Grouped) == TableShape::Grouped) {
      glyphShape_ = GlyphShape::Undecided;
      return std::nullopt;
    }
    // A brace at depth 3 opens a column pair only for 16x8 glyphs and only before any byte of the
    // glyph; otherwise it is refused as a byte.
    if (depth == kColumnPairDepth && size_ == GlyphSize::Size16x8 && bytes_.empty()) {
      Decide(glyphShape_, GlyphShape::ColumnPairs);
    }
    if (depth == kColumnPairDepth && glyphShape_ == GlyphShape::ColumnPairs) return OpenColumnPair(brace);
    return ByteElement(brace);
  }

  Problem Element(const CToken& token, std::size_t depth) override {
    // A bare value among glyph lists, in a table that is already grouped, is refused.
    if (depth == kTableDepth && Decide(tableShape_, TableShape::Flat) == TableShape::Grouped) {
      return Failed(token, "expected '{' to open " + GlyphName() + ", found " + Quote(token.text));
    }
    if (depth == kGlyphDepth && Decide(glyphShape_, GlyphShape::Bytes) == GlyphShape::ColumnPairs) {
      return Failed(token, GlyphName() + ": expected '{' to open column " + std::to_string(NextColumn() + 1) +
                               ", found " + Quote(token.text));
    }
    return ByteElement(token);
  }

  Problem Close(const CToken& brace, std::size_t depth) override {
    if (depth == kTableDepth) return CloseTable(brace);
    if (depth == kGlyphDepth) return CloseGlyph(brace);
    return CloseColumnPair(brace);
  }

  GlyphFont TakeFont() { return std::move(font_); }
  // Malformed, but Unsuitable for a glyph whose code would be too large.
  FontFailure Failure() const { return failure_; }

 private:
  // The first call fixes the shape; later calls return the fixed shape for the caller to compare.
  template <typename Shape>
  static Shape Decide(Shape& shape, Shape first) {
    if (shape == Shape::Undecided) shape = first;
    return shape;
  }

  static Problem Failed(const CToken& at, std::string what) { return TextProblem{at.position, std::move(what)}; }

  std::string GlyphName() const {
    // The count of finished glyphs gives both the index and the code. With first 0x41 and two
    // glyphs done, this reads "glyph 2 (0x43 'C')".
    const std::uint64_t code = std::uint64_t{first_} + font_.glyphs.size();
    return "glyph " + std::to_string(font_.glyphs.size()) + " (" + CodeDescription(static_cast<std::uint32_t>(code)) +
           ")";
  }

  // The column that the next pair would fill, and the one being filled.
  std::size_t NextColumn() const { return bytes_.size() / kBytesPerColumnPair; }
  std::size_t PairColumn() const { return pairStart_ / kBytesPerColumnPair; }
  std::size_t ColumnPairBytes() const { return bytes_.size() - pairStart_; }
  std::string PairName() const { return GlyphName() + ", column " + std::to_string(PairColumn() + 1); }

  // A byte where the lists' shape puts one: at depth 1 of a flat table, 2
  // of a glyph of bytes, 3 of a column pair. A glyph or a pair that is full
  // takes no more.
  Problem ByteElement(const CToken& token) {
    // Extra bytes are refused when they arrive, while missing ones are refused at the closing
    // brace.
    if (glyphShape_ == GlyphShape::Bytes && bytes_.size() == bytesPerGlyph_) {
      return Failed(token, GlyphName() + " has more than " + std::to_string(bytesPerGlyph_) + " bytes");
    }
    if (glyphShape_ == GlyphShape::ColumnPairs && ColumnPairBytes() == kBytesPerColumnPair) {
      return Failed(token, PairName() + " has more than " + ByteCount(kBytesPerColumnPair));
    }
    if (Problem problem = TakeByte(token)) return problem;
    // A flat table has no brace around each glyph, so a glyph ends once it holds bytesPerGlyph_
    // bytes.
    if (tableShape_ == TableShape::Flat && bytes_.size() == bytesPerGlyph_) return FinishGlyph(token);
    return std::nullopt;
  }

  // A byte of the current glyph, its index counted from 1 in messages.
  Problem TakeByte(const CToken& token) {
    const std::string byteName = GlyphName() + ", byte " + std::to_string(bytes_.size() + 1);
    if (token.kind == TokenKind::OpenBrace) return Failed(token, byteName + ": expected a byte, found '{'");
    const ctext::ByteValue byte = ctext::ByteValueOf(token);
    if (byte.problem) return Failed(token, byteName + ": " + byte.problem->what);
    // With the row layout, a byte above kMostRowByte is refused.
    if (layout_ == ByteLayout::Rows && byte.value > kMostRowByte) {
      return Failed(token, byteName + ": " + Quote(token.text) + " is more than " + std::to_string(kMostRowByte) +
                               ", the largest row of 5 cells");
    }
    bytes_.push_back(byte.value);
    return std::nullopt;
  }

  Problem OpenColumnPair(const CToken& brace) {
    const std::size_t columns = bytesPerGlyph_ / kBytesPerColumnPair;
    // All the pairs a glyph holds are filled, so another opening brace is one too many.
    if (NextColumn() == columns) {
      return Failed(brace, GlyphName() + " has more than " + std::to_string(columns) + " columns");
    }
    // This marks where the pair's bytes start, so that ColumnPairBytes counts only this pair.
    pairStart_ = bytes_.size();
    return std::nullopt;
  }

  Problem CloseColumnPair(const CToken& brace) {
    if (ColumnPairBytes() == kBytesPerColumnPair) return std::nullopt;
    return Failed(brace,
                  PairName() + " has " + ByteCount(ColumnPairBytes()) + ", not " + std::to_string(kBytesPerColumnPair));
  }

  Problem CloseGlyph(const CToken& brace) {
    // A grouped glyph needs exactly bytesPerGlyph_ bytes. This also catches a glyph of column
    // pairs that closes with too few pairs.
    if (bytes_.size() != bytesPerGlyph_) {
      return Failed(brace,
                    GlyphName() + " has " + ByteCount(bytes_.size()) + ", not " + std::to_string(bytesPerGlyph_));
    }
    return FinishGlyph(brace);
  }

  Problem CloseTable(const CToken& brace) {
    // Only a flat table can end with bytes left over. In a grouped table CloseGlyph has already
    // cleared them or failed.
    if (bytes_.empty()) return std::nullopt;
    return Failed(brace, "the table ends inside " + GlyphName() + ", after " + std::to_string(bytes_.size()) +
                             " of its " + ByteCount(bytesPerGlyph_));
  }

  Problem FinishGlyph(const CToken& at) {
    const std::uint64_t code = std::uint64_t{first_} + font_.glyphs.size();
    // Only this failure turns the result into Unsuitable rather than Malformed.
    if (code > kLastCharacterCode) {
      failure_ = FontFailure::Unsuitable;
      return Failed(at, "glyph " + std::to_string(font_.glyphs.size()) + " would have code " +
                            HexCode(static_cast<std::uint32_t>(code)) + ", beyond " + HexCode(kLastCharacterCode));
    }
    font_.glyphs.push_back(GlyphOfGrid(static_cast<std::uint32_t>(code), GridOfBytes(bytes_, size_, layout_)));
    // Clearing the bytes starts the next glyph.
    bytes_.clear();
    return std::nullopt;
  }

  GlyphSize size_;
  ByteLayout layout_;
  std::size_t bytesPerGlyph_;
  std::uint32_t first_;
  TableShape tableShape_ = TableShape::Undecided;
  GlyphShape glyphShape_ = GlyphShape::Undecided;
  std::size_t pairStart_ = 0;
  GlyphFont font_;
  std::vector<std::uint8_t> bytes_;
  FontFailure failure_ = FontFailure::Malformed;
};

class TableReader {
 public:
  TableReader(std::string_view text, GlyphSize size, ByteLayout layout) : tokens_(text), size_(size), layout_(layout) {}

  // FindTable must run first. Read then passes the same tokenizer and the opening brace that
  // FindTable found to ReadBraceList.
  FontResult Read(std::optional<std::uint32_t> firstCode) {
    std::string_view name;
    CToken open;
    if (!FindTable(name, open)) return Failed();
    if (!firstCode && !FirstCodeOf(name, firstCode)) return Failed();
    // With neither an argument nor a define, the first glyph gets code 0.
    GlyphCollector glyphs(size_, layout_, firstCode.value_or(0));
    if (const auto problem = ctext::ReadBraceList(tokens_, open, glyphs)) {
      return FontFailed(glyphs.Failure(), PlaceOf(problem->position) + problem->what);
    }
    GlyphFont font = glyphs.TakeFont();
    // An empty table reads without error but gives no font.
    if (font.glyphs.empty()) return FontFailed(FontFailure::Unsuitable, "the table holds no glyph");
    font.size = size_;
    return {std::move(font), FontFailure::None, {}};
  }

 private:
  // Stores the message and returns false, so a failing step can return Fail(...) directly.
  bool Fail(const TextProblem& problem) {
    message_ = PlaceOf(problem.position) + problem.what;
    return false;
  }
  FontResult Failed() const { return FontFailed(FontFailure::Malformed, message_); }

  // Up to the table's opening brace; the name is the word before the first
  // '[' or '=' of the declaration that holds it.
  bool FindTable(std::string_view& name, CToken& open) {
    std::string_view lastWord;
    // The first '[' or '=' after a word fixes the name, and ';' clears it so that an earlier
    // declaration's name is dropped. In "static const char font [96][5] = {" the name is "font".
    for (open = tokens_.Next(); open.kind != TokenKind::OpenBrace; open = tokens_.Next()) {
      if (open.kind == TokenKind::UnclosedComment) return Fail(ctext::UnclosedCommentProblem(open));
      if (open.kind == TokenKind::End) return Fail({open.position, "no table: the text holds no '{'"});
      if (open.kind == TokenKind::Word) lastWord = open.text;
      if ((open.text == "[" || open.text == "=") && name.empty()) name = lastWord;
      if (open.text == ";") name = {};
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
  ByteLayout layout_;
  std::string message_;
};

}  // namespace

FontResult ReadFontTable(std::string_view text, GlyphSize size, ByteLayout layout,
                         std::optional<std::uint32_t> firstCode) {
  return TableReader(text, size, layout).Read(firstCode);
}

}  // namespace glyphwright

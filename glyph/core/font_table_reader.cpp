#include "font_table_reader.h"

#include <vector>

#include "c_tokens.h"
#include "character_code.h"

namespace glyphwright {
namespace {

using ctext::CIntegerValue;
using ctext::CToken;
using ctext::CTokenizer;
using ctext::TextPosition;
using ctext::TokenKind;

constexpr std::uint64_t kMostByte = 0xFF;
constexpr std::uint64_t kNotAByte = ~std::uint64_t{0};
constexpr std::string_view kFirstSuffix = "_FIRST";
constexpr auto kBytesPerColumnPair = static_cast<std::size_t>(kTallColumnBytes);

std::string PlaceOf(const TextPosition& position) {
  return "line " + std::to_string(position.line) + ", column " + std::to_string(position.column) + ": ";
}

// "1 byte", "4 bytes".
std::string ByteCount(std::size_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

std::string Quoted(const CToken& token) {
  if (token.kind == TokenKind::End) return "the end of the text";
  return "'" + std::string(token.text) + "'";
}

class TableReader {
 public:
  TableReader(std::string_view text, GlyphSize size, ByteLayout layout)
      : tokens_(text),
        size_(size),
        layout_(layout),
        bytesPerGlyph_(GlyphByteCount(size, layout)),
        mostByte_(layout == ByteLayout::Rows ? kMostRowByte : kMostByte) {}

  FontResult Read(std::optional<std::uint32_t> firstCode) {
    std::string_view name;
    if (!FindTable(name)) return Failed();
    if (!firstCode && !FirstCodeOf(name, firstCode)) return Failed();
    first_ = firstCode.value_or(0);
    CToken token = Take();
    const bool grouped = token.kind == TokenKind::OpenBrace;
    if (!(grouped ? ReadGroups(token) : ReadFlat(token))) return Failed();
    if (font_.glyphs.empty()) return FontFailed(FontFailure::Unsuitable, "the table holds no glyph");
    font_.size = size_;
    return {std::move(font_), FontFailure::None, {}};
  }

 private:
  CToken Take() {
    CToken token = tokens_.Next();
    if (token.kind == TokenKind::UnclosedComment) Fail(token, "the comment is not closed");
    return token;
  }

  bool Fail(const CToken& at, const std::string& problem, FontFailure failure = FontFailure::Malformed) {
    if (failure_ == FontFailure::None) {
      failure_ = failure;
      message_ = PlaceOf(at.position) + problem;
    }
    return false;
  }
  FontResult Failed() const { return FontFailed(failure_, message_); }

  // Up to the table's opening brace; the name is the word before the first
  // '[' or '=' of the declaration that holds it.
  bool FindTable(std::string_view& name) {
    std::string_view lastWord;
    for (CToken token = Take(); token.kind != TokenKind::OpenBrace; token = Take()) {
      if (failure_ != FontFailure::None) return false;
      if (token.kind == TokenKind::End) return Fail(token, "no table: the text holds no '{'");
      if (token.kind == TokenKind::Word) lastWord = token.text;
      if ((token.text == "[" || token.text == "=") && name.empty()) name = lastWord;
      if (token.text == ";") name = {};
    }
    return failure_ == FontFailure::None;
  }

  bool FirstCodeOf(std::string_view name, std::optional<std::uint32_t>& firstCode) {
    const std::string defineName = std::string(name) + std::string(kFirstSuffix);
    const auto define = name.empty() ? std::nullopt : tokens_.Define(defineName);
    if (!define) return true;
    // A character constant names the code as well as a number does.
    auto code = CIntegerValue(define->text);
    if (!code) code = ParseCharacterCode(define->text);
    if (!code || *code > kLastCharacterCode) {
      return Fail(*define, defineName + " is " + Quoted(*define) + ", not a character code");
    }
    firstCode = static_cast<std::uint32_t>(*code);
    return true;
  }

  std::string GlyphName() const {
    const std::uint64_t code = std::uint64_t{first_} + font_.glyphs.size();
    return "glyph " + std::to_string(font_.glyphs.size()) + " (" + CodeDescription(static_cast<std::uint32_t>(code)) +
           ")";
  }

  // A byte of the current glyph, its index counted from 1 in messages.
  bool TakeByte(const CToken& token) {
    const std::string byteName = GlyphName() + ", byte " + std::to_string(bytes_.size() + 1);
    if (token.kind != TokenKind::Number && token.kind != TokenKind::Word) {
      return Fail(token, byteName + ": expected a byte, found " + Quoted(token));
    }
    const std::uint64_t value = CIntegerValue(token.text).value_or(kNotAByte);
    if (value == kNotAByte) return Fail(token, byteName + ": " + Quoted(token) + " is not a C integer");
    if (value > mostByte_) {
      return Fail(token, byteName + ": " + Quoted(token) + " is more than " + std::to_string(mostByte_) +
                             (layout_ == ByteLayout::Rows ? ", the largest row of 5 cells" : ""));
    }
    bytes_.push_back(static_cast<std::uint8_t>(value));
    return true;
  }

  bool FinishGlyph(const CToken& at) {
    const std::uint64_t code = std::uint64_t{first_} + font_.glyphs.size();
    if (code > kLastCharacterCode) {
      return Fail(at,
                  "glyph " + std::to_string(font_.glyphs.size()) + " would have code " +
                      HexCode(static_cast<std::uint32_t>(code)) + ", beyond " + HexCode(kLastCharacterCode),
                  FontFailure::Unsuitable);
    }
    font_.glyphs.push_back(GlyphOfGrid(static_cast<std::uint32_t>(code), GridOfBytes(bytes_, size_, layout_)));
    bytes_.clear();
    return true;
  }

  // After an element: a comma, which a closing brace may follow, or the
  // closing brace itself. Sets `closed` when the list has ended.
  bool TakeSeparator(bool& closed, CToken& next) {
    const CToken token = Take();
    if (token.kind == TokenKind::CloseBrace) {
      closed = true;
      next = token;
      return true;
    }
    if (token.kind != TokenKind::Comma)
      return Fail(token, GlyphName() + ": expected ',' or '}', found " + Quoted(token));
    next = Take();
    closed = next.kind == TokenKind::CloseBrace;
    return failure_ == FontFailure::None;
  }

  // { b, b, ... } holding whole glyphs one after another.
  bool ReadFlat(CToken token) {
    for (bool closed = token.kind == TokenKind::CloseBrace; !closed;) {
      if (!TakeByte(token)) return false;
      if (bytes_.size() == bytesPerGlyph_ && !FinishGlyph(token)) return false;
      if (!TakeSeparator(closed, token)) return false;
    }
    if (!bytes_.empty()) {
      return Fail(token, "the table ends inside " + GlyphName() + ", after " + std::to_string(bytes_.size()) +
                             " of its " + ByteCount(bytesPerGlyph_));
    }
    return true;
  }

  // { {glyph}, {glyph}, ... }
  bool ReadGroups(CToken token) {
    for (bool closed = false; !closed;) {
      if (token.kind != TokenKind::OpenBrace) {
        return Fail(token, "expected '{' to open " + GlyphName() + ", found " + Quoted(token));
      }
      if (!ReadGlyph() || !TakeSeparator(closed, token)) return false;
    }
    return true;
  }

  // The glyph's bytes in a row, or for 16x8 its columns in pairs.
  bool ReadGlyph() {
    CToken token = Take();
    if (token.kind == TokenKind::OpenBrace && size_ == GlyphSize::Size16x8) return ReadColumnPairs(token);
    for (bool closed = token.kind == TokenKind::CloseBrace; !closed;) {
      if (bytes_.size() == bytesPerGlyph_) {
        return Fail(token, GlyphName() + " has more than " + std::to_string(bytesPerGlyph_) + " bytes");
      }
      if (!TakeByte(token) || !TakeSeparator(closed, token)) return false;
    }
    return CheckGlyphComplete(token);
  }

  bool ReadColumnPairs(CToken token) {
    const std::size_t columns = bytesPerGlyph_ / kBytesPerColumnPair;
    for (bool closed = false; !closed;) {
      const std::size_t column = bytes_.size() / kBytesPerColumnPair;
      if (token.kind != TokenKind::OpenBrace) {
        return Fail(token, GlyphName() + ": expected '{' to open column " + std::to_string(column + 1) + ", found " +
                               Quoted(token));
      }
      if (column == columns) {
        return Fail(token, GlyphName() + " has more than " + std::to_string(columns) + " columns");
      }
      if (!ReadColumnPair(column) || !TakeSeparator(closed, token)) return false;
    }
    return CheckGlyphComplete(token);
  }

  bool ReadColumnPair(std::size_t column) {
    const std::size_t start = bytes_.size();
    CToken token = Take();
    for (bool closed = token.kind == TokenKind::CloseBrace; !closed;) {
      if (bytes_.size() - start == kBytesPerColumnPair) {
        return Fail(token, GlyphName() + ", column " + std::to_string(column + 1) + " has more than " +
                               ByteCount(kBytesPerColumnPair));
      }
      if (!TakeByte(token) || !TakeSeparator(closed, token)) return false;
    }
    if (bytes_.size() - start != kBytesPerColumnPair) {
      return Fail(token, GlyphName() + ", column " + std::to_string(column + 1) + " has " +
                             ByteCount(bytes_.size() - start) + ", not " + std::to_string(kBytesPerColumnPair));
    }
    return true;
  }

  bool CheckGlyphComplete(const CToken& closingBrace) {
    if (bytes_.size() != bytesPerGlyph_) {
      return Fail(closingBrace,
                  GlyphName() + " has " + ByteCount(bytes_.size()) + ", not " + std::to_string(bytesPerGlyph_));
    }
    return FinishGlyph(closingBrace);
  }

  CTokenizer tokens_;
  GlyphSize size_;
  ByteLayout layout_;
  std::size_t bytesPerGlyph_;
  std::uint64_t mostByte_;
  std::uint32_t first_ = 0;
  GlyphFont font_;
  std::vector<std::uint8_t> bytes_;
  FontFailure failure_ = FontFailure::None;
  std::string message_;
};

}  // namespace

FontResult ReadFontTable(std::string_view text, GlyphSize size, ByteLayout layout,
                         std::optional<std::uint32_t> firstCode) {
  return TableReader(text, size, layout).Read(firstCode);
}

}  // namespace glyphwright

/*
 * Splits C source into the tokens that a reader of byte tables needs, and turns integer literals
 * into numbers. Next() drives it: SkipSpace consumes blanks, comments and preprocessor lines, and
 * hands a '#' that opens a line to TakeDirective, which records simple #define values. The first
 * remaining character then picks the token kind. Advance is the only step that moves offset_, so
 * line_, lineStart_ and lineHasToken_ stay in step for Position(). Tokens are views into the given
 * text, so that text must outlive them.
 */
#include "c_tokens.h"

#include <charconv>

namespace ctext {
namespace {

constexpr std::string_view kIntegerSuffixLetters = "uUlL";
constexpr std::size_t kLongestIntegerSuffix = 3;  // "ull"
constexpr std::size_t kLongestBinaryMacro = 9;    // "B11111111"
constexpr std::string_view kDefine = "define";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsWordPart(char c) { return IsWordStart(c) || IsDigit(c); }
bool IsNumberPart(char c) { return IsWordPart(c) || c == '.'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// std::from_chars reports a value beyond 64 bits as an error, so overflow gives nothing, as do
// empty digits and any character left unread.
std::optional<std::uint64_t> DigitsValue(std::string_view digits, int base) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

bool IsBinaryMacro(std::string_view word) {
  return word.size() >= 2 && word.size() <= kLongestBinaryMacro && word.front() == 'B' &&
         word.find_first_not_of("01", 1) == std::string_view::npos;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::optional<std::uint64_t> CIntegerValue(std::string_view literal) {
  if (IsBinaryMacro(literal)) return DigitsValue(literal.substr(1), 2);
  // When every character is a suffix letter, find_last_not_of gives npos and adding 1 wraps to 0,
  // which is refused. For "0x1Full" the last non-suffix character is 'F' at index 3, so the number
  // is "0x1F" (31) and the three-letter suffix is accepted.
  const std::size_t suffix = literal.find_last_not_of(kIntegerSuffixLetters) + 1;
  if (suffix == 0 || literal.size() - suffix > kLongestIntegerSuffix) return std::nullopt;
  const std::string_view number = literal.substr(0, suffix);
  if (number.starts_with("0x") || number.starts_with("0X")) return DigitsValue(number.substr(2), 16);
  if (number.starts_with("0b") || number.starts_with("0B")) return DigitsValue(number.substr(2), 2);
  // A leading 0 followed by more digits means octal: "017" is 15, "08" fails. A lone "0" falls
  // through to decimal.
  if (number.size() > 1 && number.front() == '0') return DigitsValue(number.substr(1), 8);
  return DigitsValue(number, 10);
}

char CTokenizer::Peek(std::size_t ahead) const {
  // '\0' past the end, so lookahead at the end of the text matches no real character.
  return offset_ + ahead < text_.size() ? text_[offset_ + ahead] : '\0';
}

// Stops at the end of the text even if count is larger. A newline resets the column base and
// lineHasToken_, so a '#' that opens the next line is taken as a directive.
void CTokenizer::Advance(std::size_t count) {
  for (; count > 0 && offset_ < text_.size(); --count) {
    if (text_[offset_++] == '\n') {
      ++line_;
      lineStart_ = offset_;
      lineHasToken_ = false;
    }
  }
}

bool CTokenizer::SkipSpace(TextPosition& position) {
  while (offset_ < text_.size()) {
    const char c = Peek();
    if (IsBlank(c) || c == '\n') {
      Advance();
    } else if (c == '/' && Peek(1) == '/') {
      while (offset_ < text_.size() && Peek() != '\n') Advance();
    } else if (c == '/' && Peek(1) == '*') {
      position = Position();
      const std::size_t end = text_.find("*/", offset_ + 2);
      if (end == std::string_view::npos) return false;
      Advance(end + 2 - offset_);
    } else if (c == '#' && !lineHasToken_) {
      TakeDirective();
    } else {
      return true;
    }
  }
  return true;
}

// A directive runs to the end of its line, or on past a backslash there.
void CTokenizer::TakeDirective() {
  const TextPosition position = Position();
  const std::size_t start = offset_ + 1;
  // True when the text since the '#' ends in a backslash, optionally followed by '\r'; the newline
  // after it then stays inside the directive.
  const auto continues = [this, start] {
    const std::string_view before = text_.substr(start - 1, offset_ - (start - 1));
    return before.ends_with('\\') || before.ends_with("\\\r");
  };
  while (offset_ < text_.size() && !(Peek() == '\n' && !continues())) Advance();
  std::string_view directive = Trimmed(text_.substr(start, offset_ - start));
  if (!directive.starts_with(kDefine)) return;
  directive = Trimmed(directive.substr(kDefine.size()));
  std::size_t nameEnd = 0;
  while (nameEnd < directive.size() && IsWordPart(directive[nameEnd])) ++nameEnd;
  // A name must be followed by a blank or by nothing, so function-like macros such as "#define
  // F(x) x" are skipped.
  if (nameEnd == 0 || (nameEnd < directive.size() && !IsBlank(directive[nameEnd]))) return;
  std::string_view value = Trimmed(directive.substr(nameEnd));
  // The value ends at the first space, tab or '/', so "#define W 8 // px" keeps "8".
  value = value.substr(0, value.find_first_of(" \t/"));
  // "#define NAME (48)" is as good as "#define NAME 48".
  if (value.size() > 2 && value.front() == '(' && value.back() == ')')
    value = Trimmed(value.substr(1, value.size() - 2));
  // A later #define of the same name replaces the earlier one.
  defines_[std::string(directive.substr(0, nameEnd))] = CToken{TokenKind::Other, value, position};
}

std::string_view CTokenizer::TakeWhile(bool (*keep)(char)) {
  const std::size_t start = offset_;
  while (offset_ < text_.size() && keep(Peek())) Advance();
  return text_.substr(start, offset_ - start);
}

// A string or character literal, so that a brace inside it starts nothing;
// it ends at its closing quote or at the end of its line.
std::string_view CTokenizer::TakeQuoted(char quote) {
  const std::size_t start = offset_;
  Advance();
  while (offset_ < text_.size() && Peek() != quote && Peek() != '\n') Advance(Peek() == '\\' ? 2 : 1);
  if (Peek() == quote) Advance();
  return text_.substr(start, offset_ - start);
}

CToken CTokenizer::Next() {
  TextPosition position;
  if (!SkipSpace(position)) return {TokenKind::UnclosedComment, text_.substr(offset_, 2), position};
  position = Position();
  if (offset_ >= text_.size()) return {TokenKind::End, {}, position};
  // Set before the token is taken, so a later '#' on this line is not a directive.
  lineHasToken_ = true;
  const char c = Peek();
  // Letters, digits and dots all join the number, so "0x1F", "10ul" and "1.5f" are each one token;
  // CIntegerValue decides which are integers.
  if (IsDigit(c)) return {TokenKind::Number, TakeWhile(IsNumberPart), position};
  if (IsWordStart(c)) return {TokenKind::Word, TakeWhile(IsWordPart), position};
  if (c == '"' || c == '\'') return {TokenKind::Other, TakeQuoted(c), position};
  const std::string_view single = text_.substr(offset_, 1);
  Advance();
  if (c == '{') return {TokenKind::OpenBrace, single, position};
  if (c == '}') return {TokenKind::CloseBrace, single, position};
  if (c == ',') return {TokenKind::Comma, single, position};
  return {TokenKind::Other, single, position};
}

// The std::less<> comparator lets a string_view be looked up without building a std::string.
std::optional<CToken> CTokenizer::Define(std::string_view name) const {
  const auto found = defines_.find(name);
  if (found == defines_.end()) return std::nullopt;
  return found->second;
}

}  // namespace ctext

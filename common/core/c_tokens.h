#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The tokens of C source as the readers of byte tables need them: the
// converter's reader of array texts and the glyph editor's reader of font
// tables.
namespace ctext {

// Where a token starts, counted from line 1, column 1 (in bytes).
struct TextPosition {
  std::size_t line = 1;
  std::size_t column = 1;
};

enum class TokenKind {
  OpenBrace,
  CloseBrace,
  Comma,
  Number,  // a literal that starts with a digit, suffix included
  Word,    // an identifier or keyword
  Other,   // any other character, or a whole string or character literal
  End,
  UnclosedComment,  // a "/*" without its "*/"; the position is the "/*"
};

struct CToken {
  TokenKind kind = TokenKind::End;
  std::string_view text;
  TextPosition position;
};

// The tokens of C source, as far as a table of bytes needs them. Comments
// are skipped. Preprocessor lines give no tokens; of them, the value of each
// "#define NAME VALUE" is kept.
class CTokenizer {
 public:
  explicit CTokenizer(std::string_view text) : text_(text) {}

  CToken Next();

  // The value of a #define met so far, as written but for the parentheses
  // around it, and where the directive starts.
  std::optional<CToken> Define(std::string_view name) const;
  // Every one met so far, by name.
  const std::map<std::string, CToken, std::less<>>& Defines() const { return defines_; }

 private:
  char Peek(std::size_t ahead = 0) const;
  void Advance(std::size_t count = 1);
  TextPosition Position() const { return {line_, offset_ - lineStart_ + 1}; }
  // Skips blanks, line ends, comments and preprocessor lines; false at an
  // unclosed comment, whose position it leaves in `position`.
  bool SkipSpace(TextPosition& position);
  void TakeDirective();
  std::string_view TakeWhile(bool (*keep)(char));
  std::string_view TakeQuoted(char quote);

  std::string_view text_;
  std::size_t offset_ = 0;
  std::size_t line_ = 1;
  std::size_t lineStart_ = 0;
  bool lineHasToken_ = false;
  std::map<std::string, CToken, std::less<>> defines_;
};

// The value of a C integer literal: decimal, 0x hexadecimal, 0b binary or
// 0 octal, with any u/l suffix; also Arduino's binary macros B0 to B11111111.
std::optional<std::uint64_t> CIntegerValue(std::string_view literal);

}  // namespace ctext

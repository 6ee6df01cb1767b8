/*
 * Reads byte arrays back out of C source text. Lexer splits the text into identifiers, numbers,
 * one-character punctuation and Other tokens (quoted literals and whole preprocessor lines),
 * keeping the line and column of each. SourceTextReader gathers a statement's tokens until ';' or
 * '{'. When '{' follows '=', it reads the initialiser as a nested list of byte values; other
 * braces are skipped. "#define NAME number" lines are stored so that later array dimensions can
 * name them. The result lists the arrays in source order with the defines, or gives a positioned
 * TextProblem.
 */
#include "array_text.h"

#include <charconv>

namespace strixel {
namespace {

constexpr std::uint64_t kMostByteValue = 255;

enum class TokenKind { Identifier, Number, Punctuation, Other, End };

struct Token {
  TokenKind kind = TokenKind::End;
  std::string_view text;
  TextPosition position;

  // Punctuation tokens are always one character, because Next advances once for them, so this
  // comparison is enough.
  bool Is(char c) const { return kind == TokenKind::Punctuation && text.size() == 1 && text[0] == c; }
};

bool IsIdentifierStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentifierPart(char c) { return IsIdentifierStart(c) || IsDigit(c); }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// An integer literal's value, or nothing when it is none or does not fit.
std::optional<std::uint64_t> LiteralValue(std::string_view literal) {
  while (!literal.empty() &&
         (literal.back() == 'u' || literal.back() == 'U' || literal.back() == 'l' || literal.back() == 'L')) {
    literal.remove_suffix(1);
  }
  int base = 10;
  if (literal.size() > 2 && literal[0] == '0' && (literal[1] == 'x' || literal[1] == 'X')) {
    base = 16;
    literal.remove_prefix(2);
  } else if (literal.size() > 2 && literal[0] == '0' && (literal[1] == 'b' || literal[1] == 'B')) {
    base = 2;
    literal.remove_prefix(2);
  } else if (literal.size() > 1 && literal[0] == '0') {
    base = 8;
    literal.remove_prefix(1);
  }
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(literal.data(), literal.data() + literal.size(), value, base);
  if (literal.empty() || error != std::errc() || end != literal.data() + literal.size()) return std::nullopt;
  return value;
}

// Splits C source into tokens, passing over blanks and comments, and hands
// each preprocessor line over whole.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  // False when the text holds an unterminated comment or literal.
  bool Next(Token& token) {
    if (!SkipBlanksAndComments()) return false;
    // The position is taken after blanks and comments, so it points at the token's first
    // character.
    token.position = position_;
    if (at_ >= text_.size()) {
      token = {TokenKind::End, {}, position_};
      return true;
    }
    const std::size_t start = at_;
    const char c = text_[at_];
    // A '#' counts as a directive only when no token has come before it on the line. lineStart_
    // becomes true at each newline and false at any other token.
    if (c == '#' && lineStart_) {
      SkipPreprocessorLine();
      token.kind = TokenKind::Other;
      directive_ = text_.substr(start, at_ - start);
      token.text = directive_;
      return true;
    }
    lineStart_ = false;
    if (IsIdentifierStart(c)) {
      while (at_ < text_.size() && IsIdentifierPart(text_[at_])) Advance();
      token.kind = TokenKind::Identifier;
    } else if (IsDigit(c)) {
      while (at_ < text_.size() && (IsIdentifierPart(text_[at_]) || text_[at_] == '.' || text_[at_] == '\'')) Advance();
      token.kind = TokenKind::Number;
    } else if (c == '"' || c == '\'') {
      if (!SkipQuoted(c)) return false;
      token.kind = TokenKind::Other;
    } else {
      // Any other character is one punctuation token, so "->" becomes two tokens.
      Advance();
      token.kind = TokenKind::Punctuation;
    }
    token.text = text_.substr(start, at_ - start);
    return true;
  }

  bool IsDirective(const Token& token) const { return token.kind == TokenKind::Other && token.text.starts_with('#'); }
  const TextProblem& Problem() const { return problem_; }

 private:
  // All movement through the text goes through this method, which keeps position_ and lineStart_
  // in step with at_.
  void Advance() {
    if (text_[at_] == '\n') {
      ++position_.line;
      position_.column = 1;
      lineStart_ = true;
    } else {
      ++position_.column;
    }
    ++at_;
  }

  bool Fail(TextPosition where, std::string what) {
    problem_ = {where, std::move(what)};
    return false;
  }

  bool SkipBlanksAndComments() {
    while (at_ < text_.size()) {
      if (IsBlank(text_[at_])) {
        Advance();
      } else if (text_.substr(at_, 2) == "//") {
        while (at_ < text_.size() && text_[at_] != '\n') Advance();
      } else if (text_.substr(at_, 2) == "/*") {
        const TextPosition start = position_;
        Advance();
        Advance();
        while (at_ < text_.size() && text_.substr(at_, 2) != "*/") Advance();
        // An unclosed block comment is reported at the place where it opens.
        if (at_ >= text_.size()) return Fail(start, "the comment is never closed");
        Advance();
        Advance();
      } else {
        return true;
      }
    }
    return true;
  }

  // To the end of the line, lines ended with a backslash continuing it.
  void SkipPreprocessorLine() {
    while (at_ < text_.size() && text_[at_] != '\n') {
      // A backslash followed by a newline takes both, so a continued line stays in one directive.
      // The final newline is left for SkipBlanksAndComments.
      if (text_[at_] == '\\' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') Advance();
      Advance();
    }
  }

  bool SkipQuoted(char quote) {
    const TextPosition start = position_;
    Advance();
    while (at_ < text_.size() && text_[at_] != quote && text_[at_] != '\n') {
      // An escape takes the character after the backslash too, so "'\''" closes on the right
      // quote. A newline before the closing quote is a failure.
      if (text_[at_] == '\\' && at_ + 1 < text_.size()) Advance();
      Advance();
    }
    if (at_ >= text_.size() || text_[at_] != quote) {
      return Fail(start, quote == '"' ? "the string is never closed" : "the character literal is never closed");
    }
    Advance();
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  TextPosition position_;
  bool lineStart_ = true;
  std::string_view directive_;
  TextProblem problem_;
};

std::string Quote(std::string_view text) {
  std::string quoted = "'";
  quoted += text;
  quoted += '\'';
  return quoted;
}

class SourceTextReader {
 public:
  explicit SourceTextReader(std::string_view text) : lexer_(text) {}

  SourceTextRead Read() {
    std::vector<Token> statement;
    Token token;
    // The statement is emptied at each ';' and after each brace block, so only the tokens since
    // the last one decide what a '{' opens.
    for (;;) {
      if (!Next(token)) return Failed();
      if (token.kind == TokenKind::End) break;
      if (lexer_.IsDirective(token)) {
        ReadDirective(token.text);
      } else if (token.Is(';')) {
        statement.clear();
      } else if (token.Is('{') && !statement.empty() && statement.back().Is('=')) {
        statement.pop_back();
        if (!ReadInitialiser(statement, token)) return Failed();
        statement.clear();
      } else if (token.Is('{')) {
        // A function body, a struct, an enum: nothing of ours inside.
        if (!SkipBraces()) return Failed();
        statement.clear();
      } else {
        statement.push_back(token);
      }
    }
    // The position {0,0} marks a problem that belongs to the whole text.
    if (found_.arrays.empty()) {
      problem_ = {TextPosition{0, 0}, "no array initialiser found"};
      return Failed();
    }
    return {std::move(found_), {}};
  }

 private:
  bool Next(Token& token) {
    if (lexer_.Next(token)) return true;
    problem_ = lexer_.Problem();
    return false;
  }

  bool Fail(const Token& token, std::string what) {
    problem_ = {token.position, std::move(what)};
    return false;
  }

  SourceTextRead Failed() const { return {std::nullopt, problem_}; }

  // "#define NAME 12" and "#define NAME (12)" are kept; all else is passed over.
  void ReadDirective(std::string_view directive) {
    // The lexer runs on the text after '#', so "# define" with a space also works. Only a number
    // value counts: "#define W (12)" is kept without checking the ')', and a later define of the
    // same name replaces the earlier one.
    Lexer line(directive.substr(1));
    Token word, name, value;
    if (!line.Next(word) || word.text != "define" || !line.Next(name) || name.kind != TokenKind::Identifier) return;
    if (!line.Next(value)) return;
    if (value.Is('(') && !line.Next(value)) return;
    if (value.kind != TokenKind::Number) return;
    if (const auto number = LiteralValue(value.text)) found_.defines[std::string(name.text)] = *number;
  }

  // A dimension is a single literal or a name defined earlier in the text. "[]", "[W*2]" and a
  // name defined only later give nothing.
  std::optional<std::uint64_t> DimensionOf(const std::vector<Token>& inside) const {
    if (inside.size() != 1) return std::nullopt;
    if (inside[0].kind == TokenKind::Number) return LiteralValue(inside[0].text);
    if (inside[0].kind == TokenKind::Identifier) return found_.Define(inside[0].text);
    return std::nullopt;
  }

  // The array's name is the identifier right before the first bracket; a
  // declaration without one is no array, and its braces are passed over.
  bool ReadInitialiser(const std::vector<Token>& declaration, const Token& open) {
    // Example: "static const char img[2][3] = {" gives the name img and the dimensions 2 and 3.
    // "int x = {1}" has no bracket, so its braces are skipped and no array is added.
    std::size_t first = 0;
    while (first < declaration.size() && !declaration[first].Is('[')) ++first;
    if (first == declaration.size() || first == 0 || declaration[first - 1].kind != TokenKind::Identifier) {
      return SkipBraces();
    }
    ArrayText array;
    array.name = std::string(declaration[first - 1].text);
    array.position = declaration[first - 1].position;
    for (std::size_t at = first; at < declaration.size() && declaration[at].Is('[');) {
      std::vector<Token> inside;
      for (++at; at < declaration.size() && !declaration[at].Is(']'); ++at) inside.push_back(declaration[at]);
      array.dimensions.push_back(DimensionOf(inside));
      ++at;
    }
    if (!ReadValues(open, array.values)) return false;
    found_.arrays.push_back(std::move(array));
    return true;
  }

  // A brace list of values and brace lists, a comma after each but the last
  // and, if it likes, after the last too.
  bool ReadValues(const Token& open, std::vector<std::uint8_t>& values) {
    Token token;
    for (;;) {
      if (!Next(token)) return false;
      if (token.Is('}')) return true;
      if (token.Is('{')) {
        if (!ReadValues(token, values)) return false;
      } else if (token.kind == TokenKind::Number) {
        const auto value = LiteralValue(token.text);
        if (!value) return Fail(token, Quote(token.text) + " is not an integer literal");
        if (*value > kMostByteValue)
          return Fail(token, "the value " + std::string(token.text) + " does not fit in a byte");
        values.push_back(static_cast<std::uint8_t>(*value));
      } else if (token.kind == TokenKind::End) {
        return Fail(open, "the brace is never closed");
      } else {
        return Fail(token, "cannot read " + Quote(token.text) + " as a byte value");
      }
      if (!Next(token)) return false;
      if (token.Is('}')) return true;
      if (!token.Is(',')) {
        if (token.kind == TokenKind::End) return Fail(open, "the brace is never closed");
        return Fail(token, "expected ',' or '}', not " + Quote(token.text));
      }
    }
  }

  // Called after the opening brace has been consumed, so the depth starts at 1 and ends at its
  // matching brace.
  bool SkipBraces() {
    Token token;
    for (int depth = 1; depth > 0;) {
      if (!Next(token)) return false;
      if (token.kind == TokenKind::End) return Fail(token, "a brace is never closed");
      if (token.Is('{')) ++depth;
      if (token.Is('}')) --depth;
    }
    return true;
  }

  Lexer lexer_;
  SourceText found_;
  TextProblem problem_;
};

}  // namespace

// If several arrays share a name, the first in the text is returned.
const ArrayText* SourceText::Find(std::string_view name) const {
  for (const ArrayText& array : arrays) {
    if (array.name == name) return &array;
  }
  return nullptr;
}

std::optional<std::uint64_t> SourceText::Define(std::string_view name) const {
  const auto found = defines.find(name);
  if (found == defines.end()) return std::nullopt;
  return found->second;
}

// A fresh reader for each call, so no state carries over from one text to the next.
SourceTextRead ReadSourceText(std::string_view text) { return SourceTextReader(text).Read(); }

}  // namespace strixel

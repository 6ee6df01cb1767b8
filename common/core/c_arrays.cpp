/*
 * Finds the byte arrays in C source by walking its tokens one statement at a time. Tokens are
 * gathered since the last ';' or brace. A '{' after '=' opens an initialiser: the declaration
 * before it gives the array's name and bracket sizes, and ValueCollector gathers its values
 * through ReadBraceList. Any other '{' opens a body whose braces are skipped. The first failure
 * stores its problem in problem_ and ends the read. At the end, a text with no array is a problem,
 * and the tokenizer's defines are copied in.
 */
#include "c_arrays.h"

namespace ctext {
namespace {

// True only for a one-character token that is c.
bool Is(const CToken& token, char c) { return token.text.size() == 1 && token.text[0] == c; }

// An initialiser's values in the order of the text, however its braces nest.
class ValueCollector : public BraceListVisitor {
 public:
  explicit ValueCollector(std::vector<std::uint8_t>& values) : values_(values) {}

  // Nesting is ignored, so "{{1,2},{3}}" gives 1, 2, 3.
  std::optional<TextProblem> Open(const CToken&, std::size_t) override { return std::nullopt; }
  std::optional<TextProblem> Close(const CToken&, std::size_t) override { return std::nullopt; }
  std::optional<TextProblem> Element(const CToken& token, std::size_t) override {
    const ByteValue byte = ByteValueOf(token);
    // A bad value appends nothing, and the problem it returns ends ReadBraceList.
    if (!byte.problem) values_.push_back(byte.value);
    return byte.problem;
  }

 private:
  std::vector<std::uint8_t>& values_;
};

class SourceTextReader {
 public:
  explicit SourceTextReader(std::string_view text) : tokens_(text) {}

  SourceTextRead Read() {
    std::vector<CToken> statement;
    for (;;) {
      const CToken token = Next();
      // Next has already stored this problem.
      if (token.kind == TokenKind::UnclosedComment) return Failed();
      if (token.kind == TokenKind::End) break;
      if (Is(token, ';')) {
        // A ';' ends a statement and drops what was gathered, so declarations never run into each
        // other.
        statement.clear();
      } else if (token.kind == TokenKind::OpenBrace && !statement.empty() && Is(statement.back(), '=')) {
        // The '=' is dropped, so for "const uint8_t data[2][3] = {" the declaration holds the
        // tokens up to the last ']'.
        statement.pop_back();
        if (!ReadInitialiser(statement, token)) return Failed();
        statement.clear();
      } else if (token.kind == TokenKind::OpenBrace) {
        // A function body, a struct, an enum: nothing of ours inside.
        if (!SkipBraces()) return Failed();
        statement.clear();
      } else {
        statement.push_back(token);
      }
    }
    if (found_.arrays.empty()) {
      problem_ = {TextPosition{0, 0}, "no array initialiser found"};
      return Failed();
    }
    // Defines are taken only once the whole text has been tokenized.
    KeepDefines();
    return {std::move(found_), {}};
  }

 private:
  // The next token; an unclosed comment is a problem where it starts.
  CToken Next() {
    const CToken token = tokens_.Next();
    if (token.kind == TokenKind::UnclosedComment) problem_ = UnclosedCommentProblem(token);
    return token;
  }

  bool Fail(const CToken& token, std::string what) {
    problem_ = {token.position, std::move(what)};
    return false;
  }

  SourceTextRead Failed() const { return {std::nullopt, problem_}; }

  // Defines whose value is one integer literal, "#define NAME (12)" included.
  void KeepDefines() {
    for (const auto& [name, value] : tokens_.Defines()) {
      found_.definedNames.insert(name);
      // A name whose value is not one integer literal goes only into definedNames.
      if (const auto number = CIntegerValue(value.text)) found_.defines[name] = *number;
    }
  }

  std::optional<std::uint64_t> DimensionOf(const std::vector<CToken>& inside) const {
    // "[16]" gives 16, "[N]" gives N's value when N is defined as an integer literal, and "[]" or
    // "[N+1]" gives nothing.
    if (inside.size() != 1) return std::nullopt;
    if (inside[0].kind == TokenKind::Number) return CIntegerValue(inside[0].text);
    if (inside[0].kind != TokenKind::Word) return std::nullopt;
    const auto define = tokens_.Define(inside[0].text);
    return define ? CIntegerValue(define->text) : std::nullopt;
  }

  // The array's name is the identifier right before the first bracket; a
  // declaration without one is no array, and its braces are passed over.
  bool ReadInitialiser(const std::vector<CToken>& declaration, const CToken& open) {
    std::size_t first = 0;
    while (first < declaration.size() && !Is(declaration[first], '[')) ++first;
    // "x = {1}" has no bracket and "[3] = {" has no name before the bracket, so either one's
    // braces are skipped, not read.
    if (first == declaration.size() || first == 0 || declaration[first - 1].kind != TokenKind::Word) {
      return SkipBraces();
    }
    ArrayText array;
    array.name = std::string(declaration[first - 1].text);
    array.position = declaration[first - 1].position;
    // Each bracket group adds one dimension, so "[2][3]" gives two. The ++at at the end of the
    // loop steps over the ']'.
    for (std::size_t at = first; at < declaration.size() && Is(declaration[at], '[');) {
      std::vector<CToken> inside;
      for (++at; at < declaration.size() && !Is(declaration[at], ']'); ++at) inside.push_back(declaration[at]);
      array.dimensions.push_back(DimensionOf(inside));
      ++at;
    }
    if (!ReadValues(open, array.values)) return false;
    found_.arrays.push_back(std::move(array));
    return true;
  }

  bool ReadValues(const CToken& open, std::vector<std::uint8_t>& values) {
    ValueCollector collector(values);
    auto problem = ReadBraceList(tokens_, open, collector);
    if (problem) problem_ = std::move(*problem);
    return !problem;
  }

  bool SkipBraces() {
    // depth starts at 1 for the '{' already read, and rises and falls with each brace until that
    // one is closed.
    for (int depth = 1; depth > 0;) {
      const CToken token = Next();
      // Next has already stored the problem of the unclosed comment.
      if (token.kind == TokenKind::UnclosedComment) return false;
      if (token.kind == TokenKind::End) return Fail(token, "a brace is never closed");
      if (token.kind == TokenKind::OpenBrace) ++depth;
      if (token.kind == TokenKind::CloseBrace) --depth;
    }
    return true;
  }

  CTokenizer tokens_;
  SourceText found_;
  TextProblem problem_;
};

}  // namespace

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

SourceTextRead ReadSourceText(std::string_view text) { return SourceTextReader(text).Read(); }

}  // namespace ctext

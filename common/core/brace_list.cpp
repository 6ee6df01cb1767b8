/*
 * Words each fault of a C brace list and reads one list through a visitor. ReadBraceList takes
 * tokens after the opening brace and keeps its own stack of open braces. It calls the visitor's
 * Open, Element and Close in text order, and the first problem from the grammar or from the
 * visitor ends the read. ByteValueOf and the problem makers give every reader the same messages,
 * and ProblemText puts the position in front of them.
 */
#include "brace_list.h"

#include <vector>

namespace ctext {
namespace {

// The largest value that fits in one unsigned byte.
constexpr std::uint64_t kMostByteValue = 255;

TextProblem TooDeep(const CToken& brace) {
  return {brace.position, "the braces nest more than " + std::to_string(kMostBraceDepth) + " deep"};
}

}  // namespace

TextProblem UnclosedCommentProblem(const CToken& comment) { return {comment.position, "the comment is never closed"}; }

TextProblem UnclosedBraceProblem(const CToken& open) { return {open.position, "the brace is never closed"}; }

TextProblem MissingCommaProblem(const CToken& token) {
  return {token.position, "expected ',' or '}', not " + Quote(token.text)};
}

std::string NoOpeningBrace(std::string_view what, const CToken& token) {
  return "expected '{' to open " + std::string(what) + ", found " + Quote(token.text);
}

std::string ProblemText(const TextProblem& problem) {
  if (problem.position.line == 0) return problem.what;
  return "line " + std::to_string(problem.position.line) + ", column " + std::to_string(problem.position.column) +
         ": " + problem.what;
}

std::string Quote(std::string_view text) {
  std::string quoted = "'";
  quoted += text;
  quoted += '\'';
  return quoted;
}

ByteValue ByteValueOf(const CToken& token) {
  const auto value = CIntegerValue(token.text);
  // A token the tokenizer took for a number that CIntegerValue cannot read is not an integer
  // literal. Any other unreadable token cannot be read as a byte, and a readable value above 255,
  // such as 256, does not fit.
  if (token.kind == TokenKind::Number && !value) {
    return {0, TextProblem{token.position, Quote(token.text) + " is not an integer literal"}};
  }
  if (!value) return {0, TextProblem{token.position, "cannot read " + Quote(token.text) + " as a byte value"}};
  if (*value > kMostByteValue) {
    return {0, TextProblem{token.position, "the value " + std::string(token.text) + " does not fit in a byte"}};
  }
  return {static_cast<std::uint8_t>(*value), std::nullopt};
}

// The lists still open are kept in a vector rather than on the call stack,
// so that no text, however deep its braces, can exhaust the stack.
std::optional<TextProblem> ReadBraceList(CTokenizer& tokens, const CToken& open, BraceListVisitor& visitor) {
  std::vector<CToken> opened{open};  // innermost last
  // With "{1,}": 1 clears elementDue, ',' sets it, and '}' closes the list, so a trailing comma is
  // accepted. With "{1 2}", '2' arrives while elementDue is false and gives MissingCommaProblem.
  bool elementDue = true;            // at a list's start or after a comma
  while (!opened.empty()) {
    const CToken token = tokens.Next();
    std::optional<TextProblem> problem;
    if (token.kind == TokenKind::UnclosedComment) return UnclosedCommentProblem(token);
    // The end of the text is reported at the innermost brace still open.
    if (token.kind == TokenKind::End) return UnclosedBraceProblem(opened.back());
    if (token.kind == TokenKind::CloseBrace) {
      // Close receives the depth before the pop, which is the closed list's own depth. elementDue
      // then becomes false, so only ',' or '}' may follow.
      problem = visitor.Close(token, opened.size());
      opened.pop_back();
      elementDue = false;
    } else if (!elementDue) {
      if (token.kind != TokenKind::Comma) return MissingCommaProblem(token);
      elementDue = true;
    } else if (token.kind == TokenKind::OpenBrace) {
      // The check comes before the push, so no more than kMostBraceDepth braces are ever open.
      if (opened.size() == kMostBraceDepth) return TooDeep(token);
      opened.push_back(token);
      problem = visitor.Open(token, opened.size());
    } else {
      problem = visitor.Element(token, opened.size());
      elementDue = false;
    }
    if (problem) return problem;
  }
  return std::nullopt;
}

}  // namespace ctext

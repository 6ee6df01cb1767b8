#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "c_tokens.h"

// The brace lists of C initialisers, as the readers of byte tables take
// them: one grammar and one wording of each fault for the converter's
// reader of array texts and the glyph editor's reader of font tables.
namespace ctext {

// What keeps a text from being read, and where; line 0 for something about
// the whole text.
struct TextProblem {
  TextPosition position;
  std::string what;  // "the value 256 does not fit in a byte"
};

// A C compiler takes initialisers nested 256 deep; a text nested deeper is
// no table anyone means, and the reader keeps one open brace a level.
inline constexpr std::size_t kMostBraceDepth = 256;

// Receives what a brace list holds, in the order of the text. The outermost
// list is depth 1. A problem returned from any call ends the reading with it.
class BraceListVisitor {
 public:
  virtual ~BraceListVisitor() = default;
  // A '{' that opens a list inside the one at depth - 1.
  virtual std::optional<TextProblem> Open(const CToken& brace, std::size_t depth) = 0;
  // An element that is no list: any token that stands where one may.
  virtual std::optional<TextProblem> Element(const CToken& token, std::size_t depth) = 0;
  // The '}' that closes the list at depth.
  virtual std::optional<TextProblem> Close(const CToken& brace, std::size_t depth) = 0;
};

// Reads the list whose '{', `open`, the tokenizer gave last, up to its own
// '}': elements and lists, a comma after each but the last and, if it
// likes, after the last too. The first problem, the grammar's or the
// visitor's, ends the reading; none when the list was read to its end.
std::optional<TextProblem> ReadBraceList(CTokenizer& tokens, const CToken& open, BraceListVisitor& visitor);

// The problem of an unclosed comment, where it starts.
TextProblem UnclosedCommentProblem(const CToken& comment);

// The grammar's faults in its one wording, for the readers that walk lists
// of their own, whose elements take more than one token (GFX's casts and
// signs): a list never closed, where it opens; an element not followed by
// a comma or the list's end; a list that does not open where one must,
// named by what it would hold.
TextProblem UnclosedBraceProblem(const CToken& open);
TextProblem MissingCommaProblem(const CToken& token);
std::string NoOpeningBrace(std::string_view what, const CToken& token);

// "line 3, column 7: what", or what alone for the whole text (line 0).
std::string ProblemText(const TextProblem& problem);

// A token's text in single quotes, as the messages show it.
std::string Quote(std::string_view text);

// The byte a token stands for: an integer literal from 0 to 255 (see
// CIntegerValue); otherwise what keeps it from being one.
struct ByteValue {
  std::uint8_t value = 0;
  std::optional<TextProblem> problem;
};
ByteValue ByteValueOf(const CToken& token);

}  // namespace ctext

// u8g2's fonts as C text: the string literal they are written as, and the
// literal or brace list of bytes they are read from.
#include <utility>

#include "brace_list.h"
#include "c_tokens.h"
#include "character_set.h"
#include "u8g2_font.h"

namespace glyphwright {
namespace {

// Writes printable bytes as themselves and every other byte as an octal escape of the fewest
// digits, built from the lowest digit up and inserted at the front: 200 gives 0, 1, 3 and so
// "\310"; 0 still gives "\0" because the loop runs once while the digits are empty.
void AppendEscaped(std::string& text, std::uint8_t byte) {
  // Digits are escaped too, lest one follow an octal escape and join it;
  // '?' lest it start a trigraph.
  const bool plain =
      byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\' && byte != '?' && !(byte >= '0' && byte <= '9');
  if (plain) {
    text += static_cast<char>(byte);
    return;
  }
  text += '\\';
  std::string digits;
  for (unsigned value = byte; digits.empty() || value != 0; value /= 8)
    digits.insert(digits.begin(), char('0' + value % 8));
  text += digits;
}

// The font's bytes and the array's name; the name stays empty when no '[' follows a word in the
// declaration.
struct FontData {
  std::vector<std::uint8_t> bytes;
  std::string name;
};

// Without data, the problem holds the position and the text of what is wrong.
struct FontDataRead {
  std::optional<FontData> data;
  ctext::TextProblem problem;
};

// Places the problem at the token's own position in the text.
FontDataRead DataProblem(const ctext::CToken& token, std::string what) {
  return {std::nullopt, {token.position, std::move(what)}};
}

// The bytes between a string literal's quotes; its terminating NUL is not
// among them.
std::optional<std::string> AppendLiteral(std::string_view literal, std::vector<std::uint8_t>& bytes) {
  // Starts at 1 to pass the opening quote. A quote ends the literal only as its last character;
  // any other quote is text after its end, and running out of characters means it never closed.
  for (std::size_t at = 1; at < literal.size();) {
    const char c = literal[at];
    if (c == '"')
      return at + 1 == literal.size() ? std::nullopt : std::optional<std::string>("text after a string's end");
    if (c != '\\') {
      bytes.push_back(static_cast<std::uint8_t>(c));
      ++at;
      continue;
    }
    // DecodeEscape gets the text after the backslash, and its length counts those characters.
    // Universal character names are refused even when short, since they name characters rather
    // than bytes.
    const Escape escape = DecodeEscape(literal.substr(at + 1));
    const char kind = at + 1 < literal.size() ? literal[at + 1] : ' ';
    if (escape.length == 0 || kind == 'u' || kind == 'U') return "an escape that is no byte";
    if (escape.code > 0xFF) return "an escape beyond a byte: " + std::string(literal.substr(at, 1 + escape.length));
    bytes.push_back(static_cast<std::uint8_t>(escape.code));
    // Skips the backslash and the escape's own characters.
    at += 1 + escape.length;
  }
  return "a string literal without its closing quote";
}

// Appends each element's byte value in order and returns the problem of any element that is not a
// byte, appending nothing for it; opening and closing braces add nothing.
class ByteCollector : public ctext::BraceListVisitor {
 public:
  explicit ByteCollector(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  std::optional<ctext::TextProblem> Open(const ctext::CToken&, std::size_t) override { return std::nullopt; }
  std::optional<ctext::TextProblem> Element(const ctext::CToken& token, std::size_t) override {
    const ctext::ByteValue value = ctext::ByteValueOf(token);
    if (!value.problem) bytes_.push_back(value.value);
    return value.problem;
  }
  std::optional<ctext::TextProblem> Close(const ctext::CToken&, std::size_t) override { return std::nullopt; }

 private:
  std::vector<std::uint8_t>& bytes_;
};

bool IsStringLiteral(const ctext::CToken& token) {
  return token.kind == ctext::TokenKind::Other && token.text.starts_with('"');
}

bool IsFontStart(const ctext::CToken& token) {
  return token.kind == ctext::TokenKind::OpenBrace || IsStringLiteral(token);
}

// The '{' or first string literal of the first initialiser that is one, past
// whatever declarations stand before it; the name of its array, the word
// before the first '[' of its declaration.
std::optional<ctext::CToken> FindFontStart(ctext::CTokenizer& tokens, std::string& name, ctext::TextProblem& problem) {
  std::string lastWord;
  bool afterEquals = false;
  // The '=' flag is taken from the previous token before this one resets it, so the font must come
  // directly after '='. For "const uint8_t f[10] = {", the '[' names the array "f" and the '{' is
  // returned.
  for (ctext::CToken token = tokens.Next();; token = tokens.Next()) {
    if (afterEquals && IsFontStart(token)) return token;
    afterEquals = token.kind == ctext::TokenKind::Other && token.text == "=";
    if (token.kind == ctext::TokenKind::End) {
      problem = {token.position, "no string literal nor '{' after an '=': this is no u8g2 font"};
      return std::nullopt;
    }
    if (token.kind == ctext::TokenKind::UnclosedComment) {
      problem = ctext::UnclosedCommentProblem(token);
      return std::nullopt;
    }
    // A ';' ends a declaration, so the next declaration's first '[' can name the array; later '['
    // in the same one, as in "a[2][3]", keep the first name.
    if (token.kind == ctext::TokenKind::Other && token.text == ";") name.clear();
    if (token.kind == ctext::TokenKind::Word) lastWord = token.text;
    if (token.kind == ctext::TokenKind::Other && token.text == "[" && name.empty()) name = lastWord;
  }
}

FontDataRead ReadFontData(std::string_view text) {
  ctext::CTokenizer tokens(text);
  FontData data;
  ctext::TextProblem problem;
  auto token = FindFontStart(tokens, data.name, problem);
  if (!token) return {std::nullopt, problem};
  if (token->kind == ctext::TokenKind::OpenBrace) {
    ByteCollector collector(data.bytes);
    if (auto listProblem = ctext::ReadBraceList(tokens, *token, collector)) return {std::nullopt, *listProblem};
    return {std::move(data), {}};
  }
  // Adjacent string literals join as C joins them, each literal's bytes following the last.
  for (; IsStringLiteral(*token); token = tokens.Next()) {
    if (auto literalProblem = AppendLiteral(token->text, data.bytes)) return DataProblem(*token, *literalProblem);
  }
  data.bytes.push_back(0);  // the literal's own NUL, the font's last byte
  return {std::move(data), {}};
}

}  // namespace

// Leaves out a final 0 so the literal's own NUL stands for it, then declares the array one byte
// longer than what is written. For 100 bytes ending in 0, 99 are written into an array of 100.
std::string U8g2FontText(std::span<const std::uint8_t> bytes, std::string_view name, std::size_t glyphCount) {
  constexpr std::size_t kBytesPerLine = 32;
  // A last byte of 0 is the literal's own NUL.
  const std::size_t written = !bytes.empty() && bytes.back() == 0 ? bytes.size() - 1 : bytes.size();
  const std::string quotedName = "\"" + std::string(name) + "\"";
  std::string text = "/* " + std::string(name) + ": a u8g2 font of " + std::to_string(glyphCount) +
                     (glyphCount == 1 ? " glyph" : " glyphs") +
                     ". U8G2_FONT_SECTION comes from u8g2.h\n"
                     "   (U8g2lib.h in a sketch): include that before this file. */\n"
                     "#include <stdint.h>\n"
                     "#ifndef U8G2_FONT_SECTION\n"
                     "#error \"include u8g2.h (U8g2lib.h in a sketch) before this font\"\n"
                     "#endif\n"
                     "const uint8_t " +
                     std::string(name) + "[" + std::to_string(written + 1) + "] U8G2_FONT_SECTION(" + quotedName +
                     ") =\n  \"";
  for (std::size_t index = 0; index < written; ++index) {
    // Every 32 bytes the literal closes and a new one opens on the next line, and C joins them
    // back together.
    if (index != 0 && index % kBytesPerLine == 0) text += "\"\n  \"";
    AppendEscaped(text, bytes[index]);
  }
  return text + "\";\n";
}

FontText WriteU8g2Font(const InkFont& font, std::string_view name) {
  U8g2Bytes bytes = EncodeU8g2Font(font);
  // EncodeU8g2Font's failure and message pass through unchanged.
  if (!bytes.bytes) return {std::nullopt, bytes.failure, std::move(bytes.message)};
  return {U8g2FontText(*bytes.bytes, name, font.glyphs.size()), FontFailure::None, {}};
}

InkFontResult ReadU8g2Font(std::string_view text) {
  FontDataRead data = ReadFontData(text);
  // Every problem in the C text counts as Malformed; ReadU8g2Bytes alone decides the failures of
  // the bytes.
  if (!data.data) return InkFontFailed(FontFailure::Malformed, ctext::ProblemText(data.problem));
  return ReadU8g2Bytes(data.data->bytes, data.data->name.empty() ? "u8g2" : data.data->name);
}

}  // namespace glyphwright

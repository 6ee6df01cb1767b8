/*
 * Parses character codes written as hex, decimal or a quoted printable character, and ranges of
 * two codes joined by a dash. Writes codes back as hex, as a C character constant, or as a glyph
 * sheet header. SplitSheetHeader, IsSheetHeaderTail and SheetCodeProblem let the sheet reader cut
 * a header line into its code and the rest, check the rest, and keep codes rising without repeats.
 */
#include "character_code.h"

#include <algorithm>
#include <charconv>

#include "column_byte.h"

namespace glyphwright {
namespace {

constexpr char kQuote = '\'';
constexpr char kBackslash = '\\';
constexpr std::uint32_t kFirstPrintable = 0x20;
constexpr std::uint32_t kLastPrintable = 0x7E;
constexpr std::string_view kHexPrefix = "0x";

// An empty string, a value that does not fit in 32 bits, or text after the digits gives nothing:
// "65z" stops at 'z'.
std::optional<std::uint32_t> ParseDigits(std::string_view digits, int base) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::optional<std::uint32_t> ParseQuoted(std::string_view text) {
  // The two escaped forms are four characters long, so they are matched in full before the
  // three-character rule.
  if (text == "'\\''") return static_cast<std::uint32_t>(kQuote);
  if (text == "'\\\\'") return static_cast<std::uint32_t>(kBackslash);
  // Anything else must be a quote, one printable ASCII character and a quote: "'A'" gives 65.
  if (text.size() != 3 || text.front() != kQuote || text.back() != kQuote) return std::nullopt;
  const auto code = static_cast<std::uint32_t>(static_cast<unsigned char>(text[1]));
  if (!IsPrintableAscii(code)) return std::nullopt;
  return code;
}

// The character as it stands in a C character constant.
std::string CharacterConstant(std::uint32_t code) {
  const char character = static_cast<char>(code);
  // A quote or a backslash needs a backslash in front of it inside a C character constant.
  if (character == kQuote || character == kBackslash) return {kQuote, kBackslash, character, kQuote};
  return {kQuote, character, kQuote};
}

}  // namespace

std::optional<std::uint32_t> ParseCharacterCode(std::string_view text) {
  if (text.starts_with(kQuote)) return ParseQuoted(text);
  if (text.starts_with("0x") || text.starts_with("0X")) {
    // from_chars takes no sign, so "0x-1" and "0x+1" stay refused.
    return ParseDigits(text.substr(kHexPrefix.size()), 16);
  }
  // A decimal code must not start with a zero: "0" is taken, "065" is not.
  if (text.size() > 1 && text.front() == '0') return std::nullopt;
  return ParseDigits(text, 10);
}

std::optional<CodeRange> ParseCodeRange(std::string_view text) {
  // A quoted '-' may stand on either side, so every dash is tried.
  for (std::size_t dash = text.find('-'); dash != std::string_view::npos; dash = text.find('-', dash + 1)) {
    const auto first = ParseCharacterCode(text.substr(0, dash));
    const auto last = ParseCharacterCode(text.substr(dash + 1));
    // The first code may not exceed the last, and the last may not exceed kLastCharacterCode.
    if (first && last && *first <= *last && *last <= kLastCharacterCode) return CodeRange{*first, *last};
  }
  return std::nullopt;
}

bool IsPrintableAscii(std::uint32_t code) { return code >= kFirstPrintable && code <= kLastPrintable; }

std::string HexCode(std::uint32_t code) {
  std::string digits;
  // The do-while gives code 0 one digit; short results are padded, so 5 becomes "0x05" while
  // 0x1F600 stays "0x1F600".
  do {
    digits.insert(digits.begin(), columnbyte::kUpperHexDigits[code % 16]);
    code /= 16;
  } while (code != 0);
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  return std::string(kHexPrefix) + digits;
}

std::string CodeDescription(std::uint32_t code) {
  // Printable codes get their character after the hex form, as in "0x41 'A'".
  if (!IsPrintableAscii(code)) return HexCode(code);
  return HexCode(code) + " " + CharacterConstant(code);
}

std::string CodeList(const std::vector<std::uint32_t>& codes) {
  std::string list;
  for (const std::uint32_t code : codes) list += (list.empty() ? "" : ", ") + CodeDescription(code);
  return list;
}

std::string SheetHeaderOf(std::uint32_t code) {
  // A quote or a backslash is written in hex, so a header needs no escapes.
  if (!IsPrintableAscii(code) || code == kQuote || code == kBackslash) return HexCode(code);
  return {kQuote, static_cast<char>(code), kQuote};
}

namespace {

constexpr std::string_view kHeaderBlanks = " \t";
constexpr std::string_view kEscapedQuote = "'\\''";
constexpr std::string_view kEscapedBackslash = "'\\\\'";
constexpr std::size_t kQuotedLength = 3;         // 'A'
constexpr std::size_t kEscapedQuotedLength = 4;  // '\\' and '\''

}  // namespace

SheetHeaderSplit SplitSheetHeader(std::string_view line) {
  std::size_t end;
  if (line.starts_with('\'')) {
    // A quoted code may hold a blank or ';' itself: "' '", "';'", "'\\''".
    const bool escaped = line.starts_with(kEscapedQuote) || line.starts_with(kEscapedBackslash);
    // A quoted code takes exactly 3 or 4 characters, so a blank or ';' inside the quotes is not
    // taken as its end; min keeps a short line such as "'A" in range.
    end = std::min(line.size(), escaped ? kEscapedQuotedLength : kQuotedLength);
  } else {
    // npos from either search is larger than any position, so min gives the first blank or comment
    // mark: "0x41 ; x" yields the code "0x41".
    end = std::min(line.find_first_of(kHeaderBlanks), line.find(kSheetCommentMark));
    // With no blank and no comment mark, both searches return npos and the code runs to the end of
    // the line.
    end = std::min(end, line.size());
  }
  return {line.substr(0, end), line.substr(end)};
}

std::string SheetCodeProblem(std::uint32_t code, std::optional<std::uint32_t> previous, std::size_t previousLine) {
  // The range limit is checked before the order, so a code that is too large is reported as such
  // even when it is out of order.
  if (code > kLastCharacterCode) return "code " + HexCode(code) + " is beyond " + HexCode(kLastCharacterCode);
  if (previous && code == *previous) {
    return "glyph " + CodeDescription(code) + " again; it was first given on line " + std::to_string(previousLine);
  }
  if (previous && code < *previous) {
    return "glyph " + CodeDescription(code) + " comes after " + CodeDescription(*previous) +
           "; glyphs go in ascending order of their codes";
  }
  return {};
}

bool IsSheetHeaderTail(std::string_view rest) {
  const std::size_t text = rest.find_first_not_of(kHeaderBlanks);
  // The rest is fine when it is empty or blank, or when its first non-blank character starts a
  // comment.
  return text == std::string_view::npos || rest[text] == kSheetCommentMark;
}

}  // namespace glyphwright

/*
 * Gathers character codes from three kinds of input into a CharacterSet: a comma-separated list of
 * codes and ranges, a UTF-8 text, and the string and character literals of C source. The set keeps
 * a map of ranges keyed by first code; Add merges each new range with any it overlaps or touches,
 * and Codes expands them in ascending order. Each Add* function gathers into a local vector or set
 * and adds to the caller's set only once the whole input has been read; otherwise it returns the
 * problem, and on success it returns an empty string. DecodeUtf8 and DecodeEscape decode the
 * characters for the text and source readers.
 */
#include "character_set.h"

#include <cctype>
#include <charconv>

#include "c_tokens.h"
#include "text_lines.h"

namespace glyphwright {
namespace {

constexpr std::string_view kUnicodePrefix = "U+";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kHexBase = 16;

// A code as --chars takes it: U+0041 besides the sheet's three forms.
std::optional<std::uint32_t> ListCode(std::string_view text) {
  // Text without "U+" is read by the sheet parser. After "U+" the rest must be nothing but
  // hexadecimal digits: "U+0410" gives 0x410, while "U+" alone or "U+41G" gives nothing. Codes
  // above kLastCharacterCode that still fit 32 bits are returned for the caller to refuse.
  if (!text.starts_with(kUnicodePrefix)) return ParseCharacterCode(text);
  const std::string_view digits = text.substr(kUnicodePrefix.size());
  std::uint32_t code = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, kHexBase);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return code;
}

// The C0 controls and DEL move the cursor or do nothing on a display: a
// string that ends in "\r\n" asks the font for no glyph.
bool IsControl(std::uint32_t code) { return code < 0x20 || code == 0x7F; }

// Control characters are dropped here and never reach the set.
void AddDrawn(std::uint32_t code, CharacterSet& found) {
  if (!IsControl(code)) found.Add(code);
}

// The characters between a literal's quotes but the controls, added to
// `found`; the problem, when there is one.
std::string AddLiteral(std::string_view literal, CharacterSet& found) {
  // The first byte is the quote that opened the literal, either ' or "; the caller only passes
  // tokens that start with one.
  const char quote = literal[0];
  std::string_view inside = literal.substr(1);
  // Escapes take their characters whole, so the first quote met ends it.
  while (!inside.empty() && inside[0] != quote) {
    if (inside[0] == '\\') {
      // DecodeEscape sees the text after the backslash, and its length leaves the backslash out.
      // For "\x41" it gives {0x41, 3}, so 1 + 3 bytes are skipped.
      const Escape escape = DecodeEscape(inside.substr(1));
      if (escape.length == 0) return "an escape C does not know in " + std::string(literal.substr(0, 40));
      if (escape.code > kLastCharacterCode) return "an escape beyond " + HexCode(kLastCharacterCode);
      AddDrawn(escape.code, found);
      inside.remove_prefix(1 + escape.length);
      continue;
    }
    // Any byte that is not a backslash must begin a valid UTF-8 character; raw bytes of another
    // encoding stop the read.
    const Utf8Character character = DecodeUtf8(inside);
    if (character.length == 0) return "bytes that are no UTF-8 in a literal";
    AddDrawn(character.code, found);
    inside.remove_prefix(character.length);
  }
  // C ends a literal at its line's end only as a fault.
  if (inside.empty()) return "a literal without its closing quote: " + std::string(literal.substr(0, 40));
  return {};
}

}  // namespace

// The caller must pass at least one byte. The lead byte gives the length: 0xC0–0xDF gives 2,
// 0xE0–0xEF gives 3 and 0xF0–0xF4 gives 4, while a stray continuation byte 0x80–0xBF gives 0. A
// sequence cut short by the end of the bytes is refused.
Utf8Character DecodeUtf8(std::string_view bytes) {
  const auto byte = [&bytes](std::size_t index) { return static_cast<unsigned char>(bytes[index]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || bytes.size() < length) return {};
  // The mask keeps the lead's payload bits: 0x1F for 2 bytes, 0x0F for 3 and 0x07 for 4. For C3 A9
  // the lead gives 3, and 3 << 6 | 0x29 is 0xE9.
  std::uint32_t code = lead & (0x7Fu >> length);
  for (std::size_t index = 1; index < length; ++index) {
    if ((byte(index) & 0xC0) != 0x80) return {};
    code = code << 6 | (byte(index) & 0x3Fu);
  }
  // The smallest code that needs each length. An overlong form such as C0 80 decodes to 0, which
  // is below 0x80, and is refused.
  constexpr std::uint32_t kLeastOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeastOfLength[length] || code > kLastCharacterCode || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, length};
}

Escape DecodeEscape(std::string_view text) {
  if (text.empty()) return {};
  // The two strings are parallel, so the position of the escape letter in the first picks its
  // value in the second.
  constexpr std::string_view kSimple = "ntrabfv\\'\"?";
  constexpr std::string_view kSimpleCodes = "\n\t\r\a\b\f\v\\'\"?";
  if (const std::size_t simple = kSimple.find(text[0]); simple != std::string_view::npos) {
    return {static_cast<unsigned char>(kSimpleCodes[simple]), 1};
  }
  // Reads at most `most` digits after `skip` characters. The returned length counts the skipped
  // letter, so "x41" gives length 3 and "101" (octal) gives 0x41 with length 3. A letter with no
  // digits after it, as in "xZ", gives length 0.
  const auto number = [&text](std::size_t skip, std::size_t most, int base) -> Escape {
    std::size_t end = skip;
    while (end < text.size() && end - skip < most &&
           (base == kHexBase ? std::isxdigit(static_cast<unsigned char>(text[end])) != 0
                             : text[end] >= '0' && text[end] <= '7')) {
      ++end;
    }
    std::uint32_t code = 0;
    const auto [stop, error] = std::from_chars(text.data() + skip, text.data() + end, code, base);
    if (end == skip || error != std::errc() || stop != text.data() + end) return {};
    return {code, end};
  };
  constexpr int kOctalBase = 8;
  if (text[0] >= '0' && text[0] <= '7') return number(0, 3, kOctalBase);
  if (text[0] == 'x') return number(1, 8, kHexBase);
  const std::size_t digits = text[0] == 'u' ? 4 : text[0] == 'U' ? 8 : 0;
  if (digits == 0) return {};
  const Escape escape = number(1, digits, kHexBase);
  return escape.length == digits + 1 ? escape : Escape{};
}

// Ranges starting above kLastCharacterCode are dropped, and ranges reaching past it are cut at it.
void CharacterSet::Add(std::uint32_t first, std::uint32_t last) {
  last = std::min(last, kLastCharacterCode);
  if (first > last) return;
  // Ranges that touch or overlap the new one become one with it.
  auto next = ranges_.upper_bound(first);
  // The range just before upper_bound starts at or below `first` and may reach up to first - 1.
  // Example: with 65–70 held, Add(71, 80) finds that 70 + 1 >= 71 and merges them into 65–80.
  if (next != ranges_.begin() && std::uint64_t{std::prev(next)->second} + 1 >= first) --next;
  // Every following range that starts at or below last + 1 is absorbed. The sum is done in 64 bits
  // so it cannot wrap.
  while (next != ranges_.end() && next->first <= std::uint64_t{last} + 1) {
    first = std::min(first, next->first);
    last = std::max(last, next->second);
    next = ranges_.erase(next);
  }
  ranges_.emplace(first, last);
}

void CharacterSet::Add(const CharacterSet& other) {
  for (const auto& [first, last] : other.ranges_) Add(first, last);
}

// The 64-bit counter keeps the loop able to end at any `last`. The vector has one entry per code,
// so the full range 0–0x10FFFF gives 1,114,112 entries.
std::vector<std::uint32_t> CharacterSet::Codes() const {
  std::vector<std::uint32_t> codes;
  for (const auto& [first, last] : ranges_) {
    for (std::uint64_t code = first; code <= last; ++code) codes.push_back(static_cast<std::uint32_t>(code));
  }
  return codes;
}

std::string AddCodeList(std::string_view list, CharacterSet& set) {
  std::vector<CodeRange> ranges;
  // The `<=` also reads the item after a final comma, so "65," is refused, and an empty list is
  // refused as one empty item.
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t end = std::min(list.find(',', start), list.size());
    const std::string_view item = list.substr(start, end - start);
    start = end + 1;
    if (item.empty()) return "an empty item between commas";
    // A quoted code may be '-' itself; any other splits at its first '-'.
    const std::size_t firstLength = item.starts_with('\'') ? SplitSheetHeader(item).code.size() : item.find('-');
    const std::string_view firstText = item.substr(0, firstLength);
    // With no '-', find gives npos, and the whole item is a single code whose first and last are
    // the same text. For "32-126" the first is "32" and the last is "126".
    const bool range = firstLength < item.size();
    if (range && item[firstLength] != '-') return "'" + std::string(item) + "' is not a code or FIRST-LAST";
    const std::string_view lastText = range ? item.substr(firstLength + 1) : firstText;
    const auto first = ListCode(firstText);
    const auto last = ListCode(lastText);
    for (const auto& [code, text] : {std::pair(first, firstText), std::pair(last, lastText)}) {
      if (!code) return "'" + std::string(text) + "' is not a code (65, 0x41, U+0041 or 'A')";
      if (*code > kLastCharacterCode) return "'" + std::string(text) + "' is beyond " + HexCode(kLastCharacterCode);
    }
    if (*first > *last) return "the range '" + std::string(item) + "' runs backwards";
    ranges.push_back({*first, *last});
  }
  // The set only changes once every item has passed its checks.
  for (const CodeRange& range : ranges) set.Add(range.first, range.last);
  return {};
}

std::string AddTextCharacters(std::string_view text, CharacterSet& set) {
  // A byte order mark counts only at the very start of the text.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  // Gathered apart, so that nothing is added when a problem comes late; a
  // set, so that a long text costs no more than a short one.
  CharacterSet found;
  TextLines lines(text);
  while (auto line = lines.Next()) {
    while (!line->empty()) {
      const Utf8Character character = DecodeUtf8(*line);
      // The problem names the line that TextLines has just given.
      if (character.length == 0) return LinePrefix(lines.Number()) + "bytes that are no UTF-8";
      // A CR alone inside a line is a line end as well.
      if (character.code != '\r') found.Add(character.code);
      line->remove_prefix(character.length);
    }
  }
  set.Add(found);
  return {};
}

std::string AddSourceCharacters(std::string_view source, CharacterSet& set) {
  CharacterSet found;
  ctext::CTokenizer tokenizer(source);
  for (ctext::CToken token = tokenizer.Next(); token.kind != ctext::TokenKind::End; token = tokenizer.Next()) {
    if (token.kind == ctext::TokenKind::UnclosedComment) {
      return LinePrefix(token.position.line) + "a comment without its end";
    }
    // Only tokens of kind Other whose text starts with a quote are read as literals.
    if (token.kind != ctext::TokenKind::Other || (token.text[0] != '"' && token.text[0] != '\'')) continue;
    if (std::string problem = AddLiteral(token.text, found); !problem.empty()) {
      return LinePrefix(token.position.line) + problem;
    }
  }
  set.Add(found);
  return {};
}

}  // namespace glyphwright

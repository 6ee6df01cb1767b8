#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyphwright {

// Character codes are Unicode scalar values or a legacy character set's
// codes, never above Unicode's last code.
inline constexpr std::uint32_t kLastCharacterCode = 0x10FFFF;

// A code written as "0x41" (hexadecimal, digits of either case), "65"
// (decimal, no leading zero) or "'A'" (one printable ASCII character between
// apostrophes; the apostrophe and the backslash also as '\'' and '\\').
// Codes above kLastCharacterCode are given back for the caller to refuse;
// nothing for any other text.
std::optional<std::uint32_t> ParseCharacterCode(std::string_view text);

struct CodeRange {
  std::uint32_t first = 0;
  std::uint32_t last = kLastCharacterCode;

  bool Holds(std::uint32_t code) const { return code >= first && code <= last; }
  bool operator==(const CodeRange&) const = default;
};

// "FIRST-LAST" with two codes as ParseCharacterCode reads them, FIRST not
// above LAST and both within kLastCharacterCode.
std::optional<CodeRange> ParseCodeRange(std::string_view text);

bool IsPrintableAscii(std::uint32_t code);

// "0x41": "0x" and at least two upper-case hexadecimal digits.
std::string HexCode(std::uint32_t code);

// "0x41 'A'", the character shown as C writes it; the code alone where the
// character is no printable ASCII.
std::string CodeDescription(std::uint32_t code);

// "0x41 'A', 0x2603": the codes' descriptions, comma-separated.
std::string CodeList(const std::vector<std::uint32_t>& codes);

// The header line that names the code in a glyph sheet: 'A' for printable
// ASCII, the apostrophe and backslash aside, and 0x41 for every other code.
std::string SheetHeaderOf(std::uint32_t code);

// A glyph sheet's comments start with this, on a line of their own or
// after a header.
inline constexpr char kSheetCommentMark = ';';

// The code of a sheet's header line, and whatever stands after it.
struct SheetHeaderSplit {
  std::string_view code;
  std::string_view rest;
};
SheetHeaderSplit SplitSheetHeader(std::string_view line);

// What is wrong with a sheet's code after the previous glyph's, given on
// line previousLine: beyond kLastCharacterCode, given again or descending;
// empty when nothing is.
std::string SheetCodeProblem(std::uint32_t code, std::optional<std::uint32_t> previous, std::size_t previousLine);

// Blanks, then nothing or a comment: what may end a header line.
bool IsSheetHeaderTail(std::string_view rest);

}  // namespace glyphwright

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "character_code.h"

namespace glyphwright {

// The characters a font is asked for, gathered from lists, texts and C
// sources. One bit a code of all of Unicode (136 KiB), so that no input,
// however long, makes it larger, and codes come out ascending, each once.
class CharacterSet {
 public:
  void Add(std::uint32_t first, std::uint32_t last);
  void Add(std::uint32_t code) { Add(code, code); }
  void Add(const CharacterSet& other);
  bool Empty() const { return ranges_.empty(); }
  std::vector<std::uint32_t> Codes() const;

 private:
  // Ranges of codes by their first, each to its last, apart and not
  // touching: a set costs what it is asked for, not all of Unicode.
  std::map<std::uint32_t, std::uint32_t> ranges_;
};

struct Utf8Character {
  std::uint32_t code = 0;
  std::size_t length = 0;  // 0: the bytes are no UTF-8 character
};

// The character at the start of the bytes (not empty), strictly as UTF-8 is
// defined: no overlong forms, no surrogates, nothing above U+10FFFF.
Utf8Character DecodeUtf8(std::string_view bytes);

// The escape of a C literal at the start of the text (after its
// backslash): its value and length, or length 0 where it is none C knows.
// The simple ones (\n, \t, \\, ...), octal, \x, \u and \U.
struct Escape {
  std::uint32_t code = 0;
  std::size_t length = 0;
};
Escape DecodeEscape(std::string_view text);

// Adds "32-126,0xB0,U+0410-U+044F": codes and FIRST-LAST ranges, comma
// separated, each code decimal, 0x hexadecimal, U+ hexadecimal or 'A'.
// The problem, when there is one; nothing is added then.
std::string AddCodeList(std::string_view list, CharacterSet& set);

// Adds every character of a UTF-8 text but its line ends (LF, CR) and a
// byte order mark at its start. The problem names the line.
std::string AddTextCharacters(std::string_view text, CharacterSet& set);

// Adds every character inside the string and character literals of C or
// C++ source but the C0 controls and DEL, which a display draws no glyph
// for, their escapes decoded: the simple ones (\n, \t, \\, ...),
// octal, \x, \u and \U. The value of an octal or \x escape is taken as the
// code itself, as in a wide literal. Comments and preprocessor lines are
// skipped; a literal's prefix (L, u, U, u8) changes nothing. The problem
// names the line.
std::string AddSourceCharacters(std::string_view source, CharacterSet& set);

}  // namespace glyphwright

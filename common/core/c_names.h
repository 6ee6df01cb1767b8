/*
 * Checks and forms the names, types and texts that go into generated C declarations. It tells
 * whether a text is an identifier, a keyword, a type written as words, printable ASCII, or holds a
 * control byte, and it turns any name into an identifier. Letters and digits are ASCII only: a
 * byte at or above 0x80 fails IsIdentifier, and IdentifierOf replaces it with '_'. The functions
 * are inline and keep no state.
 */
#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

// What C accepts as a name and as a type, for the names and types that the
// command lines write into declarations.
namespace cnames {

// The text must not be empty, must not start with a digit, and must hold only ASCII letters,
// digits and '_': "_" passes, while "9lives" and "a-b" fail. Keywords pass here; IsKeyword checks
// them apart.
inline bool IsIdentifier(std::string_view text) {
  if (text.empty() || (text.front() >= '0' && text.front() <= '9')) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// The keywords of C and C++, which no array may be named.
inline bool IsKeyword(std::string_view name) {
  // The list includes C++'s alternative tokens such as "and", and C's "restrict". It is searched
  // linearly, so its order does not matter.
  static constexpr std::string_view kKeywords[] = {"alignas",
                                                   "alignof",
                                                   "and",
                                                   "and_eq",
                                                   "asm",
                                                   "auto",
                                                   "bitand",
                                                   "bitor",
                                                   "bool",
                                                   "break",
                                                   "case",
                                                   "catch",
                                                   "char",
                                                   "char16_t",
                                                   "char32_t",
                                                   "char8_t",
                                                   "class",
                                                   "compl",
                                                   "const",
                                                   "const_cast",
                                                   "consteval",
                                                   "constexpr",
                                                   "constinit",
                                                   "continue",
                                                   "decltype",
                                                   "default",
                                                   "delete",
                                                   "do",
                                                   "double",
                                                   "dynamic_cast",
                                                   "else",
                                                   "enum",
                                                   "explicit",
                                                   "export",
                                                   "extern",
                                                   "false",
                                                   "float",
                                                   "for",
                                                   "friend",
                                                   "goto",
                                                   "if",
                                                   "inline",
                                                   "int",
                                                   "long",
                                                   "mutable",
                                                   "namespace",
                                                   "new",
                                                   "noexcept",
                                                   "not",
                                                   "not_eq",
                                                   "nullptr",
                                                   "operator",
                                                   "or",
                                                   "or_eq",
                                                   "private",
                                                   "protected",
                                                   "public",
                                                   "register",
                                                   "reinterpret_cast",
                                                   "restrict",
                                                   "return",
                                                   "short",
                                                   "signed",
                                                   "sizeof",
                                                   "static",
                                                   "static_assert",
                                                   "static_cast",
                                                   "struct",
                                                   "switch",
                                                   "template",
                                                   "this",
                                                   "throw",
                                                   "true",
                                                   "try",
                                                   "typedef",
                                                   "typeid",
                                                   "typename",
                                                   "union",
                                                   "unsigned",
                                                   "using",
                                                   "virtual",
                                                   "void",
                                                   "volatile",
                                                   "wchar_t",
                                                   "while",
                                                   "xor",
                                                   "xor_eq"};
  // The match is exact and case-sensitive, so "Int" is no keyword.
  return std::find(std::begin(kKeywords), std::end(kKeywords), name) != std::end(kKeywords);
}

// Words apart by single blanks, each a name or names joined by "::":
// "uint8_t", "unsigned char", "std::uint8_t".
inline bool IsTypeName(std::string_view text) {
  // The loop runs to start == size so that the last word is checked too. For "unsigned char": the
  // first blank at 8 gives "unsigned", start becomes 9; find gives npos, min gives 13 and the word
  // "char"; start becomes 14, which ends the loop. A doubled, leading or trailing blank yields an
  // empty word, which fails.
  if (text.empty()) return false;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    std::string_view word = text.substr(start, end - start);
    // For "std::uint8_t", "std" is checked and "std::" removed, and "uint8_t" is left for the
    // check below. A leading or doubled "::" leaves an empty part, which fails.
    for (std::size_t colons; (colons = word.find("::")) != std::string_view::npos; word.remove_prefix(colons + 2)) {
      if (!IsIdentifier(word.substr(0, colons))) return false;
    }
    if (!IsIdentifier(word)) return false;
    start = end + 1;
  }
  return true;
}

inline bool IsPrintableText(std::string_view text) {
  // Only bytes from the blank to '~' pass, so tab, newline and every byte at or above 0x80 fail.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// A name made a C identifier, as names taken from file names are: what is
// not a letter, digit or '_' becomes '_', and a name that starts with a
// digit or is a keyword gets a '_' before it. Empty stays empty.
inline std::string IdentifierOf(std::string name) {
  // "8x-font.h" becomes "8x_font_h" here and "_8x_font_h" below, and "my font" becomes "my_font".
  for (char& c : name) {
    const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!kept) c = '_';
  }
  // The keyword check runs after the replacement, so "int" becomes "_int" while "in-t" becomes
  // "in_t", which needs no '_'.
  if (!name.empty() && ((name.front() >= '0' && name.front() <= '9') || IsKeyword(name))) name.insert(0, "_");
  return name;
}

// Whether a text holds a byte that drives a terminal or ends a line, which
// no name written into code may hold.
inline bool HasControlByte(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // The cast to unsigned char keeps bytes at or above 0x80 from being negative and counted as
    // control bytes. Tab, newline, carriage return and escape are all below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

// Types such as uint8_t come from <stdint.h>, which a header of them then
// includes itself so that it compiles wherever it is included.
inline bool IsStdintType(std::string_view type) {
  // Only the name's shape is checked: "uint8_t" and "uintptr_t" count, while "size_t" and
  // "std::uint8_t" do not.
  return (type.starts_with("int") || type.starts_with("uint")) && type.ends_with("_t");
}

}  // namespace cnames

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "brace_list.h"
#include "c_tokens.h"

namespace ctext {

// One array initialiser found in C source: its name, the sizes in its
// brackets (nothing for "[]" or a size that is not a plain number or a
// defined one), and its values in order, however its braces nest.
struct ArrayText {
  std::string name;
  TextPosition position;
  std::vector<std::optional<std::uint64_t>> dimensions;
  std::vector<std::uint8_t> values;
};

struct SourceText {
  std::vector<ArrayText> arrays;
  // "#define NAME 42" lines whose value is one integer literal.
  std::map<std::string, std::uint64_t, std::less<>> defines;
  // Every name defined, whatever its value: a value that is no integer, or
  // one past 64 bits, is defined all the same.
  std::set<std::string, std::less<>> definedNames;

  const ArrayText* Find(std::string_view name) const;
  std::optional<std::uint64_t> Define(std::string_view name) const;
  bool Defines(std::string_view name) const { return definedNames.find(name) != definedNames.end(); }
};

struct SourceTextRead {
  std::optional<SourceText> text;
  TextProblem problem;
};

// Reads the arrays of a C source text: comments, preprocessor lines, type
// words and attributes are passed over; values are integer literals from 0
// to 255 in hexadecimal, decimal, octal or binary, with u, U, l or L after
// them, or Arduino's binary macros B0 to B11111111. The first token inside
// an initialiser that is none of these is a problem, with where it stands;
// so is a text without any array, and braces nested deeper than
// kMostBraceDepth.
SourceTextRead ReadSourceText(std::string_view text);

}  // namespace ctext

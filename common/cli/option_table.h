#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

enum class OptionValue { None, Required, Optional };

// One option of a command line's table: its number, its long name, whether
// it takes a value, and the letter of its short form, if any.
struct OptionEntry {
  int id;
  const char* name;
  OptionValue value = OptionValue::None;
  char letter = 0;
};

// Takes one option as it is given, in order: its id and its value, if it
// has one. Returns the problem that makes it wrong, or nothing.
using OptionHandler = std::function<std::optional<std::string>(int id, const std::optional<std::string>& value)>;

struct ArgumentParse {
  std::optional<std::vector<std::string>> operands;  // the arguments that are no options
  std::string problem;                               // why there are none: the first problem met
};

// getopt_long's conventions: long options with "--opt value" or
// "--opt=value" and as unambiguous abbreviations, short options, "--" to
// end the options, and options anywhere. `arguments` excludes the program
// name. Problems with the options themselves are in the GNU tools' words.
ArgumentParse ParseArguments(std::string_view programName, const std::vector<std::string_view>& arguments,
                             std::span<const OptionEntry> table, const OptionHandler& handleOption);

}  // namespace cli

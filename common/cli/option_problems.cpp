/*
 * Words getopt_long's '?' and ':' from the globals it leaves behind: optopt, which holds the
 * failing option's val or letter, and optind, which points past the argument it stopped at. A
 * leading "--" marks a long option. An unknown long name is matched as a prefix against the table,
 * which tells an ambiguous abbreviation from a name that matches nothing.
 */
#include "option_problems.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace options {
namespace {

// A linear scan to the all-zero entry that ends the table. It gives nullptr when no entry's val
// matches, for example when optopt is 0.
const option* OptionWithValue(const option* longOptions, int value) {
  for (const option* entry = longOptions; entry->name != nullptr; ++entry) {
    if (entry->val == value) return entry;
  }
  return nullptr;
}

// "--lay" names --layout alone; "--l" names --layout and --lf.
std::vector<std::string> LongNamesStartingWith(std::string_view prefix, const option* longOptions) {
  std::vector<std::string> names;
  for (const option* entry = longOptions; entry->name != nullptr; ++entry) {
    if (std::string_view(entry->name).starts_with(prefix)) names.push_back(std::string("--") + entry->name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string UnknownLongOption(std::string_view argument, const option* longOptions) {
  // "--lay=x" is cut at '=', so that only the name is matched and shown.
  const std::string_view name = argument.substr(0, argument.find('='));
  // substr(2) drops the "--". Two or more matching names make the name ambiguous; none or one
  // leaves it unrecognized.
  const auto candidates = LongNamesStartingWith(name.substr(2), longOptions);
  if (candidates.size() < 2) return "unrecognized option '" + std::string(name) + "'";
  std::string list;
  for (const auto& candidate : candidates) list += (list.empty() ? "" : ", ") + candidate;
  return "option '" + std::string(name) + "' is ambiguous (" + list + ")";
}

}  // namespace

std::string ProblemOf(int result, char* const* argv, const option* longOptions) {
  const option* entry = OptionWithValue(longOptions, optopt);
  // Precondition: optind is at least 1, so the argument just before it is the one getopt stopped
  // at.
  const std::string_view argument = argv[optind - 1];
  const bool isLong = argument.starts_with("--");
  if (result == ':') {
    if (isLong && entry != nullptr) return "option '--" + std::string(entry->name) + "' requires an argument";
    return "option requires an argument -- '" + std::string(1, static_cast<char>(optopt)) + "'";
  }
  if (isLong && entry != nullptr && optopt != 0) {
    return "option '--" + std::string(entry->name) + "' doesn't allow an argument";
  }
  // An optopt of 0 means getopt found no option at all for the name it was given.
  if (isLong || optopt == 0) return UnknownLongOption(argument, longOptions);
  return "invalid option -- '" + std::string(1, static_cast<char>(optopt)) + "'";
}

}  // namespace options

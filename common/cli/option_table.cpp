/*
 * Turns a command line's OptionEntry table into getopt_long's two forms: a long-option array ended
 * by an all-zero entry, and a short-option string. It then runs getopt_long over a writable copy
 * of the arguments. Each option reaches the handler in order, as its id and its value. The first
 * problem, whether getopt's as worded by ProblemOf or the handler's, ends the parse with no
 * operands; otherwise the arguments left after the options become the operands.
 */
#include "option_table.h"

#include <getopt.h>

#include "option_problems.h"

namespace cli {
namespace {

int HasArgOf(OptionValue value) {
  switch (value) {
    case OptionValue::None: return no_argument;
    case OptionValue::Required: return required_argument;
    case OptionValue::Optional: return optional_argument;
  }
  // Reached only by a value outside the enum's three cases.
  return no_argument;
}

std::vector<option> LongOptionsOf(std::span<const OptionEntry> table) {
  std::vector<option> longOptions;
  // The entry's id is the option's val, so getopt_long returns the id itself for a long option; a
  // null flag is what makes it return val.
  for (const OptionEntry& entry : table) longOptions.push_back({entry.name, HasArgOf(entry.value), nullptr, entry.id});
  longOptions.push_back({nullptr, 0, nullptr, 0});
  return longOptions;
}

// A leading ':' makes getopt report a missing value apart from an unknown
// option, and tell neither itself: the messages are ours.
std::string ShortOptionsOf(std::span<const OptionEntry> table) {
  // For example, entries with letters 'o' (Required), 'v' (None) and 'c' (Optional) give
  // ":o:vc::".
  std::string letters = ":";
  for (const OptionEntry& entry : table) {
    if (entry.letter == 0) continue;
    letters += entry.letter;
    if (entry.value == OptionValue::Required) letters += ':';
    if (entry.value == OptionValue::Optional) letters += "::";
  }
  return letters;
}

// The letter's option's number.
int IdOf(int result, std::span<const OptionEntry> table) {
  for (const OptionEntry& entry : table) {
    if (entry.letter != 0 && entry.letter == result) return entry.id;
  }
  // A long option already comes back as its id, so a result that matches no letter passes through
  // unchanged.
  return result;
}

}  // namespace

ArgumentParse ParseArguments(std::string_view programName, const std::vector<std::string_view>& arguments,
                             std::span<const OptionEntry> table, const OptionHandler& handleOption) {
  // getopt_long takes writable char* and may reorder the argv array. The strings in storage own
  // the text, with the program name as argv[0], until the parse ends.
  std::vector<std::string> storage{std::string(programName)};
  storage.insert(storage.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& argument : storage) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const std::vector<option> longOptions = LongOptionsOf(table);
  const std::string shortOptions = ShortOptionsOf(table);

  // getopt_long keeps its state in globals: 0 in optind starts it afresh,
  // so that it can parse more than one command line.
  optind = 0;
  opterr = 0;
  const int argc = static_cast<int>(storage.size());
  for (int result;
       (result = getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr)) != -1;) {
    if (result == '?' || result == ':')
      return {std::nullopt, options::ProblemOf(result, argv.data(), longOptions.data())};
    // optarg is null when no value was given, which includes an optional value left out.
    const auto value = optarg != nullptr ? std::optional<std::string>(optarg) : std::nullopt;
    if (auto problem = handleOption(IdOf(result, table), value)) return {std::nullopt, std::move(*problem)};
  }
  std::vector<std::string> operands;
  // getopt_long moves the operands behind the options, so every argument from optind onward is an
  // operand, including those after "--".
  for (int index = optind; index < argc; ++index) operands.emplace_back(argv[static_cast<std::size_t>(index)]);
  return {std::move(operands), {}};
}

}  // namespace cli

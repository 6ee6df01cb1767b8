#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "job.h"

namespace strixel {

enum class PreviewStyle { None, Blocks, Ascii };

// The job and what only a terminal needs of the command line.
struct CliRequest {
  Job job;
  bool help = false;
  bool version = false;
  bool quiet = false;
  bool progress = false;
  PreviewStyle preview = PreviewStyle::None;
};

// The request, or the one-line problem that makes the arguments wrong.
struct ParsedArguments {
  std::optional<CliRequest> request;
  std::string problem;
};

// getopt_long's conventions: long options with "--opt value" or
// "--opt=value", "-h", "--" to end the options, and options anywhere.
ParsedArguments ParseArguments(const std::vector<std::string_view>& arguments);

// The long names of every option, as the table has them.
std::vector<std::string_view> OptionNames();

std::string_view HelpText();

}  // namespace strixel

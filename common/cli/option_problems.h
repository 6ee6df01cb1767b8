#pragma once

#include <getopt.h>

#include <string>

// What went wrong when getopt_long returned '?' or ':', in the words the
// GNU tools use, for both command lines.
namespace options {

// `result` is getopt_long's return, `argv` the arguments it read, `longOptions`
// its table, ended by an all-zero entry.
std::string ProblemOf(int result, char* const* argv, const option* longOptions);

}  // namespace options

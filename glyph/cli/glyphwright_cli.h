#pragma once

#include <istream>
#include <ostream>
#include <string_view>
#include <vector>

#include "cli_io.h"

namespace glyphwright {

enum ExitCode : int {
  kExitSuccess = 0,
  kExitIncorrectInput = 1,
  kExitConversionError = 2,
  kExitMalformedInput = 3,
  kExitUnsuitableInput = 4,
  kExitUsage = 64,
  kExitWriteFailed = 74,
};

// `arguments` excludes the program name. All of standard output is written
// at the end, in one piece, so that a failed write is reported once.
int RunGlyphwrightCli(const std::vector<std::string_view>& arguments, CliIo& io);

// The same over iostreams: `in` stands for standard input.
int RunGlyphwrightCli(const std::vector<std::string_view>& arguments, std::istream& in, std::ostream& out,
                      std::ostream& err);

}  // namespace glyphwright

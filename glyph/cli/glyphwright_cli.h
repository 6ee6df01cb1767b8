#pragma once

#include <istream>
#include <ostream>
#include <string_view>
#include <vector>

namespace glyphwright {

enum ExitCode : int {
  kExitSuccess = 0,
  kExitIncorrectInput = 1,
  kExitConversionError = 2,
  kExitUsage = 64,
};

// `arguments` excludes the program name; `in` stands for standard input.
int RunGlyphwrightCli(const std::vector<std::string_view>& arguments, std::istream& in, std::ostream& out,
                      std::ostream& err);

}  // namespace glyphwright

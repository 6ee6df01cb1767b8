#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace strixel {

enum ExitCode : int {
  kExitConverted = 0,
  kExitLoadFailed = 1,
  kExitNotOneBit = 2,
  kExitHeightNotDivisible = 3,
  kExitDestinationFailed = 4,
  kExitUsage = 64,
};

// `arguments` excludes the program name. Messages go to `err`, the usage
// text to `out`; the declaration goes to the destination or standard output.
int RunStrixelCli(const std::vector<std::string_view>& arguments, std::ostream& out, std::ostream& err);

}  // namespace strixel

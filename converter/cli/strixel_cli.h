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
  kExitDiffers = 5,
  kExitTextUnreadable = 6,
  kExitUsage = 64,
};

// `arguments` excludes the program name. Messages go to `err`, the help to
// `out`; a declaration or preview for "-" goes to the process's standard
// output. `errIsTerminal` lets --progress draw its line.
int RunStrixelCli(const std::vector<std::string_view>& arguments, std::ostream& out, std::ostream& err,
                  bool errIsTerminal = false);

}  // namespace strixel

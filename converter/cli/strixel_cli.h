#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "command_io.h"
#include "exit_status.h"

namespace strixel {

enum ExitCode : int {
  kExitConverted = cli::kExitSuccess,
  kExitLoadFailed = 1,
  kExitNotOneBit = 2,
  kExitHeightNotDivisible = 3,
  kExitDestinationFailed = 4,
  kExitDiffers = 5,
  kExitTextUnreadable = 6,
  kExitUsage = cli::kExitUsage,
};

// `arguments` excludes the program name. The program gives its descriptors,
// written straight, so that no stream library is set up at each start; the
// tests keep what it writes.
int RunStrixelCli(const std::vector<std::string_view>& arguments, cli::CommandIo& io);

}  // namespace strixel

#pragma once

#include <string>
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

// Where the command line's words go: standard output and standard error,
// each written a whole piece at a time. The program writes them straight to
// its descriptors, so that no stream library is set up at each start; the
// tests keep them.
class CliOutput {
 public:
  virtual ~CliOutput() = default;
  virtual void Out(std::string_view text) = 0;
  virtual void Err(std::string_view text) = 0;
  // Whether standard error is a terminal, where --progress draws its line.
  virtual bool ErrIsTerminal() const { return false; }
  // Why standard output could not be written, once it could not.
  virtual std::string OutProblem() const { return {}; }
};

// `arguments` excludes the program name. A declaration for DEST "-" goes
// straight to the process's standard output.
int RunStrixelCli(const std::vector<std::string_view>& arguments, CliOutput& output);

}  // namespace strixel

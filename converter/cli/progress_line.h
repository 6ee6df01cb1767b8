#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "progress.h"
#include "strixel_cli.h"

namespace strixel {

// "strixel-cli: 42%": how far a conversion has come, on one line that is
// rewritten in place.
std::string ProgressText(std::uint64_t done, std::uint64_t total);

// Shows the progress of a long conversion on a terminal: nothing for work
// that ends within half a second, then the line, renewed a few times a
// second and wiped when the work ends.
class ProgressLine {
 public:
  ProgressLine(const ConversionProgress& progress, cli::CommandIo& terminal);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

 private:
  void Run();

  const ConversionProgress& progress_;
  cli::CommandIo& terminal_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  bool shown_ = false;
  std::thread thread_;
};

}  // namespace strixel

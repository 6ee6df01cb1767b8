/*
 * Shows a conversion's percentage on standard error from its own thread. The constructor starts
 * Run, which stays silent for half a second and then rewrites the line every 100 ms. The
 * destructor sets done_ under mutex_, wakes and joins the thread, and blanks the line only if Run
 * wrote it.
 */
#include "progress_line.h"

namespace strixel {
namespace {
constexpr auto kQuietStart = std::chrono::milliseconds(500);
constexpr auto kRenewal = std::chrono::milliseconds(100);
constexpr std::size_t kLineWidth = 24;
}  // namespace

std::string ProgressText(std::uint64_t done, std::uint64_t total) {
  // Example: 3 done of 4 gives 75. A total of 0 gives 0, and a done count above the total is
  // capped at 100.
  const std::uint64_t percent = total == 0 ? 0 : done * 100 / total;
  return "strixel-cli: " + std::to_string(percent > 100 ? 100 : percent) + "%";
}

ProgressLine::ProgressLine(const ConversionProgress& progress, cli::CommandIo& terminal)
    : progress_(progress), terminal_(terminal), thread_(&ProgressLine::Run, this) {}

ProgressLine::~ProgressLine() {
  {
    const std::lock_guard lock(mutex_);
    done_ = true;
  }
  ended_.notify_one();
  thread_.join();
  if (shown_) terminal_.WriteStandardError("\r" + std::string(kLineWidth, ' ') + "\r");
}

void ProgressLine::Run() {
  std::unique_lock lock(mutex_);
  if (ended_.wait_for(lock, kQuietStart, [this] { return done_; })) return;
  do {
    std::string line = "\r";
    line += ProgressText(progress_.Done(), progress_.Total());
    terminal_.WriteStandardError(line);
    shown_ = true;
  } while (!ended_.wait_for(lock, kRenewal, [this] { return done_; }));
}

}  // namespace strixel

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

#include "interrupt_cleanup.h"

namespace platform {
namespace {

constexpr int kInterruptSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t kMostPathBytes = 4096;

// What a signal handler may touch: a fixed buffer and lock-free flags. The
// path is complete before `armed` says so, and `armed` is cleared before the
// buffer changes again.
char temporaryPath[kMostPathBytes];
std::atomic<bool> armed{false};
int notifyWriteEnd = -1;

void RemoveTemporary() {
  if (armed.load(std::memory_order_acquire)) ::unlink(temporaryPath);
}

extern "C" void EndProcess(int signalNumber) {
  RemoveTemporary();
  // The handler was installed to run once: the default action is back, and
  // the signal raised here is delivered as soon as the handler returns.
  ::raise(signalNumber);
}

extern "C" void NotifyLoop(int signalNumber) {
  RemoveTemporary();
  const auto number = static_cast<unsigned char>(signalNumber);
  [[maybe_unused]] const ssize_t ignored = ::write(notifyWriteEnd, &number, 1);
}

void Install(void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  for (const int signalNumber : kInterruptSignals) {
    struct sigaction previous {};
    // A signal that was ignored when the program started (nohup) stays ignored.
    if (::sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    ::sigaction(signalNumber, &action, nullptr);
  }
}

}  // namespace

void RegisterTemporaryFile(const std::string& path) {
  armed.store(false, std::memory_order_release);
  if (path.size() >= kMostPathBytes) return;
  std::memcpy(temporaryPath, path.c_str(), path.size() + 1);
  armed.store(true, std::memory_order_release);
}

void ForgetTemporaryFile() { armed.store(false, std::memory_order_release); }

void EndProcessOnInterrupt() { Install(EndProcess, static_cast<int>(SA_RESETHAND)); }

int NotifyOnInterrupt() {
  if (notifyWriteEnd >= 0) return -1;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  notifyWriteEnd = ends[1];
  Install(NotifyLoop, SA_RESTART);
  return ends[0];
}

void EndAsInterrupted(int signalNumber) {
  std::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);
  // Only a signal whose default is to go on gets here.
  ::_exit(128 + signalNumber);
}

}  // namespace platform

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "interrupts.h"
#include "strixel_cli.h"

namespace {

// Standard output and standard error as plain descriptors.
class StandardStreams : public strixel::CliOutput {
 public:
  void Out(std::string_view text) override {
    if (outProblem_.empty() && !WriteAll(STDOUT_FILENO, text)) outProblem_ = std::strerror(errno);
  }
  // Standard error that cannot be written has nobody left to tell.
  void Err(std::string_view text) override { WriteAll(STDERR_FILENO, text); }
  bool ErrIsTerminal() const override { return ::isatty(STDERR_FILENO) == 1; }
  std::string OutProblem() const override { return outProblem_; }

 private:
  static bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
      const ssize_t written = ::write(fd, text.data(), text.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        if (written == 0) errno = EIO;
        return false;
      }
      text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }

  std::string outProblem_;
};

}  // namespace

int main(int argc, char** argv) {
  strixel::EndProcessOnInterrupt();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  StandardStreams streams;
  return strixel::RunStrixelCli(arguments, streams);
}

#include <unistd.h>

#include <cerrno>

#include "interrupts.h"
#include "strixel_cli.h"

namespace {

// Standard output and standard error as plain descriptors.
class StandardStreams : public strixel::CliOutput {
 public:
  void Out(std::string_view text) override { WriteAll(STDOUT_FILENO, text); }
  void Err(std::string_view text) override { WriteAll(STDERR_FILENO, text); }
  bool ErrIsTerminal() const override { return ::isatty(STDERR_FILENO) == 1; }

 private:
  // A stream that cannot be written has nobody to tell; the exit status does.
  static void WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
      const ssize_t written = ::write(fd, text.data(), text.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return;
      text.remove_prefix(static_cast<std::size_t>(written));
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  strixel::EndProcessOnInterrupt();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  StandardStreams streams;
  return strixel::RunStrixelCli(arguments, streams);
}

#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace glyphwright {

// No input may hold more: far above any valid one (a BDF font of all of
// Unicode is a few megabytes), and small enough to hold in memory.
inline constexpr std::uint64_t kMostInputBytes = std::uint64_t{64} << 20;

struct ReadOutcome {
  std::optional<std::string> text;
  std::string reason;  // why there is no text: the system's words, or the limit
};

// Where the command line's input comes from and its output goes: the
// program's standard streams and the files it names.
class CliIo {
 public:
  virtual ~CliIo() = default;
  virtual ReadOutcome ReadStandardInput(std::uint64_t mostBytes) = 0;
  virtual ReadOutcome ReadFile(const std::string& path, std::uint64_t mostBytes) = 0;
  // 0 when all of the text was written, else the errno of the failure.
  virtual int WriteStandardOutput(std::string_view text) = 0;
  // Best effort: nowhere is left to report its failure.
  virtual void WriteStandardError(std::string_view text) = 0;
};

// The reason given for input above the limit.
std::string TooLargeReason(std::uint64_t mostBytes);

// Reads a named file of the system, refusing more than mostBytes.
ReadOutcome ReadNamedFile(const std::string& path, std::uint64_t mostBytes);

// Over the process's descriptors 0, 1 and 2. A descriptor that was closed at
// start reads and writes as closed (EBADF), and no file opened later takes
// its number.
class DescriptorIo : public CliIo {
 public:
  DescriptorIo();
  ReadOutcome ReadStandardInput(std::uint64_t mostBytes) override;
  ReadOutcome ReadFile(const std::string& path, std::uint64_t mostBytes) override;
  int WriteStandardOutput(std::string_view text) override;
  void WriteStandardError(std::string_view text) override;

 private:
  std::array<bool, 3> closedAtStart_{};
};

// Over iostreams, as tests give them. A stream buffer that throws
// std::ios_base::failure with a system error code gives that error's reason.
class StreamIo : public CliIo {
 public:
  StreamIo(std::istream& in, std::ostream& out, std::ostream& err) : in_(in), out_(out), err_(err) {}
  ReadOutcome ReadStandardInput(std::uint64_t mostBytes) override;
  ReadOutcome ReadFile(const std::string& path, std::uint64_t mostBytes) override {
    return ReadNamedFile(path, mostBytes);
  }
  int WriteStandardOutput(std::string_view text) override;
  void WriteStandardError(std::string_view text) override;

 private:
  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace glyphwright

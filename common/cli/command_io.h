#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "descriptors.h"

namespace cli {

// The name that stands for standard input or output among file names.
inline constexpr std::string_view kStandardStreamName = "-";

struct InputRead {
  std::optional<std::string> text;
  std::string reason;     // why there is no text: the system's words, or the limit
  bool tooLarge = false;  // the input holds more than the limit
};

// The reason given for input above the limit.
std::string TooLargeReason(std::uint64_t mostBytes);

// Where a command line's input comes from and its words go. Standard output
// keeps its first failure: nothing more is written after it, so that a
// closed pipe is reported once, and the run can tell that its output is
// incomplete.
class CommandIo {
 public:
  virtual ~CommandIo() = default;
  virtual InputRead ReadStandardInput(std::uint64_t mostBytes) = 0;
  virtual InputRead ReadFile(const std::string& path, std::uint64_t mostBytes) = 0;
  // A regular file of 1 to mostBytes bytes mapped, for a reader that needs
  // only some of its pages; nothing where it cannot be, and then ReadFile()
  // reads it and says why where it cannot.
  virtual std::optional<platform::MappedFile> MapFile(const std::string& path, std::uint64_t mostBytes) = 0;
  // 0 when all of the text was written, else the errno of the failure.
  int WriteStandardOutput(std::string_view text) {
    if (outputError_ == 0) outputError_ = WriteOutput(text);
    return outputError_;
  }
  int StandardOutputError() const { return outputError_; }
  // Best effort: nowhere is left to report its failure.
  virtual void WriteStandardError(std::string_view text) = 0;
  // Whether standard error is a terminal, where a progress line may be drawn.
  virtual bool StandardErrorIsTerminal() const { return false; }

 protected:
  virtual int WriteOutput(std::string_view text) = 0;

 private:
  int outputError_ = 0;
};

// Reads a named file of the system whole, refusing more than mostBytes.
InputRead ReadNamedFile(const std::string& path, std::uint64_t mostBytes);

// Over the process's descriptors 0, 1 and 2. A descriptor that was closed at
// start reads and writes as closed (EBADF), and no file opened later takes
// its number.
class DescriptorIo : public CommandIo {
 public:
  DescriptorIo();
  InputRead ReadStandardInput(std::uint64_t mostBytes) override;
  InputRead ReadFile(const std::string& path, std::uint64_t mostBytes) override;
  std::optional<platform::MappedFile> MapFile(const std::string& path, std::uint64_t mostBytes) override;
  void WriteStandardError(std::string_view text) override;
  bool StandardErrorIsTerminal() const override;

 protected:
  int WriteOutput(std::string_view text) override;

 private:
  bool closedAtStart_[3] = {};
};

// Over iostreams, as tests give them; named files are the system's, but for
// those faked in memory. A stream buffer that throws std::ios_base::failure
// with a system error code gives that error's reason.
class StreamIo : public CommandIo {
 public:
  StreamIo(std::istream& in, std::ostream& out, std::ostream& err, bool errorIsTerminal = false)
      : in_(in), out_(out), err_(err), errorIsTerminal_(errorIsTerminal) {}
  // A file of the test's own in place of the system's of that name: its
  // text, or the errno that reading it fails with. A faked file is read,
  // never mapped.
  void FakeFile(const std::string& path, std::string text) { fakedFiles_[path] = {std::move(text), 0}; }
  void FakeUnreadableFile(const std::string& path, int error) { fakedFiles_[path] = {{}, error}; }

  InputRead ReadStandardInput(std::uint64_t mostBytes) override;
  InputRead ReadFile(const std::string& path, std::uint64_t mostBytes) override;
  std::optional<platform::MappedFile> MapFile(const std::string& path, std::uint64_t mostBytes) override;
  void WriteStandardError(std::string_view text) override;
  bool StandardErrorIsTerminal() const override { return errorIsTerminal_; }

 protected:
  int WriteOutput(std::string_view text) override;

 private:
  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
  bool errorIsTerminal_;
  struct FakedFile {
    std::string text;
    int error = 0;
  };
  std::map<std::string, FakedFile> fakedFiles_;
};

}  // namespace cli

// The command lines' one place that speaks to the operating system: POSIX
// descriptors for the standard streams and for named files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "command_io.h"
#include "descriptors.h"

namespace cli {
namespace {

constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

// Turns platform::ReadWhole's three ends into an InputRead: the text when read whole, the limit's
// reason with tooLarge set when there was more, else strerror of the read's errno. expectedBytes
// is the size fstat gave for a regular file, or 0 where none is known.
InputRead ReadDescriptor(int descriptor, std::uint64_t mostBytes, std::uint64_t expectedBytes) {
  std::string text;
  const platform::WholeRead read = platform::ReadWhole(descriptor, mostBytes, expectedBytes, text);
  switch (read.end) {
    case platform::ReadEnd::Whole: return {std::move(text), {}};
    case platform::ReadEnd::TooLarge: return {std::nullopt, TooLargeReason(mostBytes), true};
    case platform::ReadEnd::Failed: break;
  }
  // Only ReadEnd::Failed leaves the switch, so only a failed read reaches this line.
  return {std::nullopt, std::strerror(read.error)};
}

}  // namespace

// A limit that is a whole number of mebibytes is told in MiB, any other in bytes: 16777216 gives
// "16 MiB", 1000000 gives "1000000 bytes".
std::string TooLargeReason(std::uint64_t mostBytes) {
  constexpr std::uint64_t kMebibyte = std::uint64_t{1} << 20;
  const std::string limit = mostBytes % kMebibyte == 0 ? std::to_string(mostBytes / kMebibyte) + " MiB"
                                                       : std::to_string(mostBytes) + " bytes";
  return "it holds more than " + limit + ", the most any input may hold";
}

InputRead ReadNamedFile(const std::string& path, std::uint64_t mostBytes) {
  // O_CLOEXEC keeps the descriptor from passing to any program started with exec.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return {std::nullopt, std::strerror(errno)};
  struct stat status {};
  std::uint64_t expectedBytes = 0;
  // Only a regular file's st_size is taken as the size to expect, and such a file already over the
  // limit is refused before any byte is read. For any other kind of file, or when fstat fails,
  // expectedBytes stays 0 and the read itself must meet the limit.
  if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
    expectedBytes = static_cast<std::uint64_t>(status.st_size);
    if (expectedBytes > mostBytes) {
      ::close(descriptor);
      return {std::nullopt, TooLargeReason(mostBytes), true};
    }
  }
  InputRead read = ReadDescriptor(descriptor, mostBytes, expectedBytes);
  ::close(descriptor);
  return read;
}

DescriptorIo::DescriptorIo() {
  for (int descriptor = kStandardInput; descriptor <= kStandardError; ++descriptor) {
    // F_GETFD fails only for a number that is not open. An open descriptor is left as it is.
    if (::fcntl(descriptor, F_GETFD) != -1) continue;
    closedAtStart_[descriptor] = true;
    // The lowest free number is this one, as those below are open.
    ::open("/dev/null", O_RDWR);
  }
}

InputRead DescriptorIo::ReadStandardInput(std::uint64_t mostBytes) {
  // A closed standard input reports EBADF rather than reading the empty /dev/null that now holds
  // its number.
  if (closedAtStart_[kStandardInput]) return {std::nullopt, std::strerror(EBADF)};
  return ReadDescriptor(kStandardInput, mostBytes, 0);
}

InputRead DescriptorIo::ReadFile(const std::string& path, std::uint64_t mostBytes) {
  return ReadNamedFile(path, mostBytes);
}

std::optional<platform::MappedFile> DescriptorIo::MapFile(const std::string& path, std::uint64_t mostBytes) {
  return platform::MappedFile::Map(path.c_str(), mostBytes);
}

int DescriptorIo::WriteOutput(std::string_view text) {
  // A closed standard output fails with EBADF rather than writing quietly to /dev/null, so that
  // the run can tell that its output was lost.
  if (closedAtStart_[kStandardOutput]) return EBADF;
  return platform::WriteAll(kStandardOutput, text.data(), text.size());
}

void DescriptorIo::WriteStandardError(std::string_view text) {
  if (!closedAtStart_[kStandardError]) platform::WriteAll(kStandardError, text.data(), text.size());
}

bool DescriptorIo::StandardErrorIsTerminal() const {
  // isatty gives 1 only for a terminal, so a closed or redirected standard error never gets a
  // progress line.
  return !closedAtStart_[kStandardError] && ::isatty(kStandardError) == 1;
}

}  // namespace cli

// The command line's one place that speaks to the operating system: POSIX
// descriptors for the standard streams and for named files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "cli_io.h"

namespace glyphwright {
namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

std::string ReasonOf(int error) { return std::strerror(error); }

// Reads straight into the text's room, which doubles as it fills, up to one
// byte past the limit: that byte tells an input above the limit.
ReadOutcome ReadDescriptor(int descriptor, std::uint64_t mostBytes, std::uint64_t expectedBytes) {
  const auto room = static_cast<std::size_t>(std::min<std::uint64_t>(mostBytes, SIZE_MAX - 1) + 1);
  std::string text(std::min(static_cast<std::size_t>(std::min(expectedBytes, mostBytes)) + kChunkBytes, room), '\0');
  std::size_t length = 0;
  while (length <= mostBytes) {
    if (length == text.size()) text.resize(std::min(text.size() * 2, room));
    const ssize_t got = read(descriptor, text.data() + length, text.size() - length);
    if (got == 0) {
      text.resize(length);
      return {std::move(text), {}};
    }
    if (got < 0) {
      if (errno == EINTR) continue;
      return {std::nullopt, ReasonOf(errno)};
    }
    length += static_cast<std::size_t>(got);
  }
  return {std::nullopt, TooLargeReason(mostBytes)};
}

// Writes all of the text; 0, or the errno of the failure.
int WriteAll(int descriptor, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(descriptor, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace

ReadOutcome ReadNamedFile(const std::string& path, std::uint64_t mostBytes) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return {std::nullopt, ReasonOf(errno)};
  struct stat status {};
  std::uint64_t expectedBytes = 0;
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
    expectedBytes = static_cast<std::uint64_t>(status.st_size);
    if (expectedBytes > mostBytes) {
      close(descriptor);
      return {std::nullopt, TooLargeReason(mostBytes)};
    }
  }
  ReadOutcome outcome = ReadDescriptor(descriptor, mostBytes, expectedBytes);
  close(descriptor);
  return outcome;
}

DescriptorIo::DescriptorIo() {
  for (int descriptor = kStandardInput; descriptor <= kStandardError; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1) continue;
    closedAtStart_[static_cast<std::size_t>(descriptor)] = true;
    // The lowest free number is this one, as those below are open.
    open("/dev/null", O_RDWR);
  }
}

ReadOutcome DescriptorIo::ReadStandardInput(std::uint64_t mostBytes) {
  if (closedAtStart_[kStandardInput]) return {std::nullopt, ReasonOf(EBADF)};
  return ReadDescriptor(kStandardInput, mostBytes, 0);
}

ReadOutcome DescriptorIo::ReadFile(const std::string& path, std::uint64_t mostBytes) {
  return ReadNamedFile(path, mostBytes);
}

int DescriptorIo::WriteStandardOutput(std::string_view text) {
  if (closedAtStart_[kStandardOutput]) return EBADF;
  return WriteAll(kStandardOutput, text);
}

void DescriptorIo::WriteStandardError(std::string_view text) {
  if (!closedAtStart_[kStandardError]) WriteAll(kStandardError, text);
}

}  // namespace glyphwright

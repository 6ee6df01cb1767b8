#include <unistd.h>

#include <cerrno>

#include "descriptors.h"

namespace platform {
namespace {

// Larger writes are cut into pieces of this size: some systems take no more
// in one call.
constexpr std::uint64_t kMostBytesPerCall = std::uint64_t{1} << 30;

}  // namespace

int WriteAll(int descriptor, const char* data, std::uint64_t size, std::optional<std::uint64_t> offset) {
  while (size > 0) {
    const auto piece = static_cast<std::size_t>(std::min(size, kMostBytesPerCall));
    const ssize_t written =
        offset ? ::pwrite(descriptor, data, piece, static_cast<off_t>(*offset)) : ::write(descriptor, data, piece);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return EIO;
    data += written;
    size -= static_cast<std::uint64_t>(written);
    if (offset) *offset += static_cast<std::uint64_t>(written);
  }
  return 0;
}

std::int64_t ReadSome(int descriptor, char* into, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(descriptor, into, size);
    if (got >= 0) return got;
    if (errno != EINTR) return -errno;
  }
}

}  // namespace platform

/*
 * POSIX versions of the descriptor helpers. WriteAll and ReadSome retry any call interrupted by a
 * signal, and WriteAll cuts large writes into pieces. MappedFile::Map maps a regular file
 * read-only. A MappedFile owns its mapping and unmaps it when destroyed or assigned over.
 */
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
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
    // At most 1 GiB per call, so a 3 GiB write takes at least three calls.
    const auto piece = static_cast<std::size_t>(std::min(size, kMostBytesPerCall));
    const ssize_t written =
        offset ? ::pwrite(descriptor, data, piece, static_cast<off_t>(*offset)) : ::write(descriptor, data, piece);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return EIO;
    data += written;
    size -= static_cast<std::uint64_t>(written);
    // pwrite leaves the descriptor's position alone, so the offset is advanced here for the next
    // piece.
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

std::optional<MappedFile> MappedFile::Map(const char* path, std::uint64_t mostBytes) {
  const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  struct stat status {};
  void* data = MAP_FAILED;
  // An empty file is refused, since mmap cannot map zero bytes.
  if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
      static_cast<std::uint64_t>(status.st_size) <= mostBytes) {
    data = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
  }
  ::close(descriptor);
  if (data == MAP_FAILED) return std::nullopt;
  return MappedFile(static_cast<const char*>(data), static_cast<std::size_t>(status.st_size));
}

MappedFile::MappedFile(MappedFile&& other) noexcept : data_(other.data_), size_(other.size_) {
  // The moved-from object holds null, so its destructor unmaps nothing.
  other.data_ = nullptr;
  other.size_ = 0;
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    // The current mapping is released before the other's is taken over.
    Release();
    data_ = other.data_;
    size_ = other.size_;
    other.data_ = nullptr;
    other.size_ = 0;
  }
  return *this;
}

MappedFile::~MappedFile() { Release(); }

void MappedFile::Release() {
  if (data_ != nullptr) ::munmap(const_cast<char*>(data_), size_);
  data_ = nullptr;
}

}  // namespace platform

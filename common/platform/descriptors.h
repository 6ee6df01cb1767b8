#pragma once

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>

// Reading and writing whole texts through descriptors: the one place each
// tool's files, standard streams and destinations go through.
namespace platform {

// Writes all `size` bytes, at `offset` or where the descriptor stands. 0 when
// all were written, else the errno of the failure; a write that takes
// nothing counts as EIO, so that a full device never makes it spin.
int WriteAll(int descriptor, const char* data, std::uint64_t size, std::optional<std::uint64_t> offset = {});

// Up to `size` bytes into `into`: the count read, 0 at the end, or -errno.
std::int64_t ReadSome(int descriptor, char* into, std::size_t size);

enum class ReadEnd { Whole, TooLarge, Failed };

struct WholeRead {
  ReadEnd end = ReadEnd::Whole;
  int error = 0;  // with Failed
};

// Everything up to the end of the descriptor into `bytes` (a std::string or
// a vector of bytes), refused beyond `mostBytes`. The room doubles as it
// fills, from `expectedBytes` (a regular file's size), up to one byte past
// the limit: that byte tells an input above it. Memory that cannot be had is
// ENOMEM.
template <class Bytes>
WholeRead ReadWhole(int descriptor, std::uint64_t mostBytes, std::uint64_t expectedBytes, Bytes& bytes) {
  constexpr std::uint64_t kFirstRoom = 64 * 1024;
  const std::uint64_t room = std::min<std::uint64_t>(mostBytes, std::numeric_limits<std::size_t>::max() - 1) + 1;
  std::uint64_t length = 0;
  try {
    bytes.resize(static_cast<std::size_t>(std::min(std::min(expectedBytes, mostBytes) + kFirstRoom, room)));
    while (length <= mostBytes) {
      if (length == bytes.size()) bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(length * 2, room)));
      const std::int64_t got = ReadSome(descriptor, reinterpret_cast<char*>(bytes.data()) + length,
                                        static_cast<std::size_t>(bytes.size() - length));
      if (got < 0) return {ReadEnd::Failed, static_cast<int>(-got)};
      if (got == 0) {
        bytes.resize(static_cast<std::size_t>(length));
        return {};
      }
      length += static_cast<std::uint64_t>(got);
    }
  } catch (const std::exception&) {
    // Only the memory for the bytes can fail here.
    bytes = Bytes();
    return {ReadEnd::Failed, ENOMEM};
  }
  bytes = Bytes();
  return {ReadEnd::TooLarge, 0};
}

}  // namespace platform

namespace platform {

// A regular file's bytes, mapped read-only rather than read: a program that
// needs a few parts of a large file (a font's tables and some of its
// glyphs) then touches only those pages. Nothing where the file is no
// regular file of 1 to `mostBytes` bytes, or cannot be mapped; the caller
// then reads it as any input, and says why where it cannot.
class MappedFile {
 public:
  static std::optional<MappedFile> Map(const char* path, std::uint64_t mostBytes);
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  const char* Data() const { return data_; }
  std::size_t Size() const { return size_; }

 private:
  MappedFile(const char* data, std::size_t size) : data_(data), size_(size) {}
  void Release();

  const char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace platform

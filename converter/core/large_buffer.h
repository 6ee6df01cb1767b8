#pragma once

#include <cstddef>
#include <cstdint>

namespace strixel {

// Uninitialised memory for whole files and whole output texts. Big blocks come
// straight from the system (with large pages where it offers them), so that
// faulting fresh pages in does not cost more than the work done on them.
class LargeBuffer {
 public:
  LargeBuffer() = default;
  LargeBuffer(const LargeBuffer&) = delete;
  LargeBuffer& operator=(const LargeBuffer&) = delete;
  LargeBuffer(LargeBuffer&& other) noexcept;
  LargeBuffer& operator=(LargeBuffer&& other) noexcept;
  ~LargeBuffer();

  // False when the memory cannot be had; the buffer is then empty.
  bool Allocate(std::uint64_t size);

  std::uint8_t* Data() { return data_; }
  const std::uint8_t* Data() const { return data_; }
  std::uint64_t Size() const { return size_; }

  // Keeps only the first `size` bytes in view; the memory stays until release.
  void Truncate(std::uint64_t size) {
    if (size < size_) size_ = size;
  }

 private:
  void Release();

  std::uint8_t* data_ = nullptr;
  std::uint64_t size_ = 0;
  std::uint64_t capacity_ = 0;
  bool mapped_ = false;
};

}  // namespace strixel

#include <sys/mman.h>

#include <cstdlib>
#include <limits>
#include <utility>

#include "large_buffer.h"

namespace strixel {
namespace {
// Below this a block is not worth a mapping of its own.
constexpr std::uint64_t kMappedThreshold = std::uint64_t{2} << 20;
}  // namespace

LargeBuffer::LargeBuffer(LargeBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      mapped_(std::exchange(other.mapped_, false)) {}

LargeBuffer& LargeBuffer::operator=(LargeBuffer&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    mapped_ = std::exchange(other.mapped_, false);
  }
  return *this;
}

LargeBuffer::~LargeBuffer() { Release(); }

bool LargeBuffer::Allocate(std::uint64_t size) {
  Release();
  if (size > std::numeric_limits<std::size_t>::max() / 2) return false;
  const auto bytes = static_cast<std::size_t>(size);
  if (size >= kMappedThreshold) {
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return false;
#ifdef MADV_HUGEPAGE
    madvise(block, bytes, MADV_HUGEPAGE);
#endif
    data_ = static_cast<std::uint8_t*>(block);
    mapped_ = true;
  } else {
    // One byte at least, so that an empty buffer still has an address.
    data_ = static_cast<std::uint8_t*>(std::malloc(bytes == 0 ? 1 : bytes));
    if (data_ == nullptr) return false;
  }
  size_ = size;
  capacity_ = size;
  return true;
}

void LargeBuffer::Release() {
  if (data_ == nullptr) return;
  if (mapped_) {
    munmap(data_, static_cast<std::size_t>(capacity_));
  } else {
    std::free(data_);
  }
  data_ = nullptr;
  size_ = 0;
  capacity_ = 0;
  mapped_ = false;
}

}  // namespace strixel

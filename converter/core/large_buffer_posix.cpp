#include <sys/mman.h>

#include <cstdlib>
#include <limits>
#include <utility>

#include "large_buffer.h"

namespace strixel {
namespace {
// Below this a block is not worth a mapping of its own.
constexpr std::uint64_t kMappedThreshold = std::uint64_t{2} << 20;
constexpr std::size_t kLargePageSize = std::size_t{2} << 20;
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
    // Large pages need an aligned start: map a little more, keep the
    // aligned part and give the rest back.
    const std::size_t mapped = bytes + kLargePageSize;
    void* block = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return false;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t aligned = (start + kLargePageSize - 1) & ~std::uintptr_t{kLargePageSize - 1};
    if (aligned > start) munmap(block, aligned - start);
    const std::size_t tail = mapped - (aligned - start) - bytes;
    if (tail > 0) munmap(reinterpret_cast<void*>(aligned + bytes), tail);
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
#endif
    data_ = reinterpret_cast<std::uint8_t*>(aligned);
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

#pragma once

#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace strixel {

// False when the memory cannot be had, however the library says so: a size
// beyond what it can hold at all, or memory that the system refuses.
inline bool TryResize(std::vector<std::uint8_t>& bytes, std::uint64_t size) {
  try {
    bytes.resize(static_cast<std::size_t>(size));
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// Room for `size` bytes that are written before they are read, so not
// cleared first; nothing when it cannot be had.
inline std::unique_ptr<std::uint8_t[]> TryAllocate(std::uint64_t size) {
  if (size > std::numeric_limits<std::size_t>::max()) return nullptr;
  return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)]);
}

}  // namespace strixel

#pragma once

#include <cstdint>
#include <exception>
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

}  // namespace strixel

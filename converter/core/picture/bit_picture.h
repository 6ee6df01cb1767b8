#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "source_picture.h"

namespace strixel {

// A one-bit picture in memory: rows top first, each RowBytes() long, the
// leftmost pixel in the top bit of its first byte, 1 for black.
struct BitPicture {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rows;

  std::uint64_t RowBytes() const { return (std::uint64_t{width} + 7) / 8; }
  bool Black(std::uint32_t x, std::uint32_t y) const {
    return (rows[static_cast<std::size_t>(y * RowBytes() + x / 8)] >> (7 - x % 8) & 1) != 0;
  }
  void SetBlack(std::uint32_t x, std::uint32_t y) {
    rows[static_cast<std::size_t>(y * RowBytes() + x / 8)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
  }
};

// A picture for the conversion, its rows owned by it.
SourcePicture SourcePictureOf(BitPicture picture);

}  // namespace strixel

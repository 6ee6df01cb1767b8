#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "byte_form.h"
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

struct UnpackedPicture {
  std::optional<BitPicture> picture;
  std::string problem;  // "1000 bytes are no whole number of bands of 128 columns"
};

// The picture whose bytes in the given form are `values`, `width` pixels
// wide; the count of values decides the height.
UnpackedPicture UnpackBytes(std::span<const std::uint8_t> values, const ByteForm& form, std::uint32_t width);

}  // namespace strixel

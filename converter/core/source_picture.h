#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "large_buffer.h"

namespace strixel {

// A loaded picture as the conversion sees it. Only one-bit bitmaps carry
// pixels; every other picture is a flag and a description, and its pixels
// are never read.
struct SourcePicture {
  static constexpr std::uint32_t kBlack = 0x000000;

  bool oneBit = false;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  // What was loaded, for a picture that is not a one-bit bitmap: "a 24-bit
  // bitmap", "an icon".
  std::string description;

  // One-bit pictures only: the whole file, where its rows start, and how.
  LargeBuffer file;
  std::uint64_t pixelOffset = 0;
  std::uint64_t stride = 0;
  bool bottomUp = true;
  // 0xRRGGBB of colour-table index 0 and 1.
  std::array<std::uint32_t, 2> colours{kBlack, kBlack};

  // Row y counted from the top of the picture as displayed.
  const std::uint8_t* Row(std::uint32_t y) const {
    const std::uint64_t fileRow = bottomUp ? height - 1u - y : y;
    return file.Data() + pixelOffset + fileRow * stride;
  }

  std::uint32_t PixelColour(std::uint32_t x, std::uint32_t y) const {
    const unsigned bit = (static_cast<unsigned>(Row(y)[x / 8]) >> (7u - x % 8u)) & 1u;
    return colours[bit];
  }
};

}  // namespace strixel

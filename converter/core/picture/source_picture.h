#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "column_byte.h"
#include "pixel_rows.h"

namespace strixel {

// A loaded picture as the conversion sees it. Only one-bit bitmaps carry
// pixels; every other picture is a flag and a description, and its pixels
// are never read.
struct SourcePicture {
  static constexpr std::uint32_t kBlack = columnbyte::kBlack;
  static constexpr std::uint32_t kWhite = columnbyte::kWhite;

  bool oneBit = false;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  // What was loaded, for a picture that is not a one-bit bitmap: "a bitmap
  // of 24 bits per pixel", "an icon".
  std::string description;
  // Bytes of the file it came from; a text may not grow far beyond them.
  std::uint64_t fileSize = 0;
  // Whether that file is compressed, so that it may hold many times its
  // size in pixels.
  bool compressedFile = false;

  // One-bit pictures only: the rows, and 0xRRGGBB of colour-table index 0
  // and 1. A pixel is black when its colour is exactly black.
  std::unique_ptr<PixelRows> rows;
  std::array<std::uint32_t, 2> colours{kBlack, kBlack};

  // x and y counted from the top left of the picture as displayed; white
  // when the row cannot be read.
  std::uint32_t PixelColour(std::uint32_t x, std::uint32_t y) const {
    const auto block = rows->Rows(y, 1, x / 8, 1);
    if (!block) return kWhite;
    const unsigned bit = (static_cast<unsigned>(*block->Row(y)) >> (7u - x % 8u)) & 1u;
    return colours[bit];
  }
};

}  // namespace strixel

#pragma once

#include <cstdint>

namespace strixel {

// How bright a colour looks: Rec. 601 weights in thousandths, rounded to the
// nearest integer. Every picture goes to one bit through this, whichever
// reader it came from.
constexpr std::uint8_t Luma(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return static_cast<std::uint8_t>((299 * red + 587 * green + 114 * blue + 500) / 1000);
}

// The same for 0xRRGGBB.
constexpr std::uint8_t Luma(std::uint32_t colour) {
  return Luma(colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF);
}

}  // namespace strixel

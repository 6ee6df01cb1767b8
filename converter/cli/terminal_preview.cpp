/*
 * Draws a one-bit picture as text, asking a BlackPixels callback about each pixel. Ascii writes
 * one character per pixel and one line per row. Blocks pairs rows y and y+1 into one line of full,
 * upper-half, lower-half or blank cells.
 */
#include "terminal_preview.h"

#include <string_view>

#include "strixel_options.h"

namespace strixel {
namespace {

constexpr std::string_view kFullBlock = "\u2588";
constexpr std::string_view kUpperHalf = "\u2580";
constexpr std::string_view kLowerHalf = "\u2584";
constexpr std::string_view kNoBlock = " ";

std::string_view HalfBlock(bool upper, bool lower) {
  if (upper) return lower ? kFullBlock : kUpperHalf;
  return lower ? kLowerHalf : kNoBlock;
}

}  // namespace

std::string DrawPreview(std::uint32_t width, std::uint32_t height, const BlackPixels& black, PreviewStyle style) {
  std::string drawing;
  if (style == PreviewStyle::Ascii) {
    for (std::uint32_t y = 0; y < height; ++y) {
      for (std::uint32_t x = 0; x < width; ++x) drawing += black(x, y) ? '#' : '.';
      drawing += '\n';
    }
    return drawing;
  }
  // An odd last row has white beneath it.
  for (std::uint32_t y = 0; y < height; y += 2) {
    // Example: with a height of 3 there are two lines, rows 0 and 1, then row 2 alone with a white
    // lower half.
    for (std::uint32_t x = 0; x < width; ++x) drawing += HalfBlock(black(x, y), y + 1 < height && black(x, y + 1));
    drawing += '\n';
  }
  return drawing;
}

}  // namespace strixel

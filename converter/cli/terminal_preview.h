#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace strixel {

enum class PreviewStyle;

// Whether the pixel at column x of row y is black.
using BlackPixels = std::function<bool(std::uint32_t x, std::uint32_t y)>;

// A one-bit picture drawn for a terminal: "blocks" puts two pixel rows in a
// line of Unicode half blocks (UTF-8), black drawn as the block; "ascii" one
// row a line of '#' (black) and '.' (white).
std::string DrawPreview(std::uint32_t width, std::uint32_t height, const BlackPixels& black, PreviewStyle style);

}  // namespace strixel

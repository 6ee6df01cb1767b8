/*
 * The pixel count of a glyph's box, or nothing where a side is negative or beyond kMostInkSide.
 */
#include "ink_font.h"

namespace glyphwright {

std::optional<std::uint64_t> InkPixelsOf(std::int64_t width, std::int64_t height) {
  if (width < 0 || height < 0 || width > kMostInkSide || height > kMostInkSide) return std::nullopt;
  return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
}

}  // namespace glyphwright

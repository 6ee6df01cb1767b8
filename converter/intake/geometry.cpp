/*
 * Cuts, turns and mirrors luma planes stored row by row, width bytes to a row, and finds the box
 * around a picture's content. Cropped copies rows without testing the area again, so callers run
 * CropProblem first and crop only when it returns nothing. Cropped and Rotated build new planes
 * with NewPlane, while FlipInPlace rearranges the plane it is given.
 */
#include "geometry.h"

#include <algorithm>

namespace strixel::intake {
namespace {

// The index is formed in 64 bits, so y * width cannot wrap before it is narrowed.
std::uint8_t PixelAt(const LumaImage& image, std::uint64_t x, std::uint64_t y) {
  return image.luma[static_cast<std::size_t>(y * image.width + x)];
}

// A plane of the given size; the caller's sizes hold no more pixels than
// the picture they come from, so they are within the limit already.
LumaImage NewPlane(std::uint32_t width, std::uint32_t height) {
  return {width, height, std::vector<std::uint8_t>(std::size_t{width} * height)};
}

}  // namespace

std::string CropProblem(const LumaImage& image, Area area) {
  const std::string crop = std::to_string(area.width) + "x" + std::to_string(area.height) + "+" +
                           std::to_string(area.left) + "+" + std::to_string(area.top);
  if (area.width == 0 || area.height == 0) return "the crop " + crop + " holds no pixels";
  // In 64 bits, so that a far corner cannot wrap around into the picture.
  const std::uint64_t right = std::uint64_t{area.left} + area.width;
  const std::uint64_t bottom = std::uint64_t{area.top} + area.height;
  // right and bottom are one past the last column and row, so equality fits: in a picture 10 wide,
  // left 2 and width 8 give right 10 and pass.
  if (right <= image.width && bottom <= image.height) return {};
  return "the crop " + crop + " goes past the picture of " + std::to_string(image.width) + " x " +
         std::to_string(image.height) + " pixels";
}

LumaImage Cropped(const LumaImage& image, Area area) {
  LumaImage part = NewPlane(area.width, area.height);
  for (std::uint64_t y = 0; y < area.height; ++y) {
    const auto from = image.luma.begin() + static_cast<std::ptrdiff_t>((area.top + y) * image.width + area.left);
    std::copy(from, from + area.width, part.luma.begin() + static_cast<std::ptrdiff_t>(y * area.width));
  }
  return part;
}

Area ContentArea(const LumaImage& image, std::uint8_t background, int split) {
  const bool backgroundIsBlack = background < split;
  std::uint32_t left = image.width, right = 0, top = image.height, bottom = 0;
  for (std::uint32_t y = 0; y < image.height; ++y) {
    for (std::uint32_t x = 0; x < image.width; ++x) {
      // Pixels on the background's side of split are skipped: with split 128 and background 255,
      // every pixel of 128 or more counts as border.
      if ((PixelAt(image, x, y) < split) == backgroundIsBlack) continue;
      left = std::min(left, x);
      // The box's right and bottom edges are exclusive, so a lone content pixel at (3, 2) gives
      // the area 3, 2, 1, 1.
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  if (left >= right) return {0, 0, image.width, image.height};
  return {left, top, right - left, bottom - top};
}

LumaImage Rotated(const LumaImage& image, int degrees) {
  const std::uint32_t width = image.width, height = image.height;
  if (degrees == 180) {
    LumaImage turned = image;
    // Reversing the whole buffer reverses both the rows and the columns, which makes a half turn.
    std::reverse(turned.luma.begin(), turned.luma.end());
    return turned;
  }
  if (degrees != 90 && degrees != 270) return image;
  // A quarter turn swaps the sides; each new row is an old column.
  LumaImage turned = NewPlane(height, width);
  for (std::uint64_t y = 0; y < width; ++y) {
    for (std::uint64_t x = 0; x < height; ++x) {
      // At 90 degrees, new (0, 0) takes the old bottom-left pixel (0, height - 1), which is what a
      // clockwise turn puts at the top left.
      const std::uint8_t pixel = degrees == 90 ? PixelAt(image, y, height - 1 - x) : PixelAt(image, width - 1 - y, x);
      turned.luma[static_cast<std::size_t>(y * height + x)] = pixel;
    }
  }
  return turned;
}

void FlipInPlace(LumaImage& image, Flip flip) {
  const auto row = [&image](std::uint64_t y) {
    return image.luma.begin() + static_cast<std::ptrdiff_t>(y * image.width);
  };
  if (flip == Flip::Horizontal) {
    for (std::uint64_t y = 0; y < image.height; ++y) std::reverse(row(y), row(y + 1));
  } else if (flip == Flip::Vertical) {
    // Only the top half is swapped with its mirror rows; the middle row of an odd height stays
    // put.
    for (std::uint64_t y = 0; y < image.height / 2; ++y)
      std::swap_ranges(row(y), row(y + 1), row(image.height - 1 - y));
  }
}

}  // namespace strixel::intake

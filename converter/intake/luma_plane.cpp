#include "luma_plane.h"

#include <new>

namespace strixel::intake {

LumaResult LumaFailure(IntakeFailure failure, std::string problem) {
  return {std::nullopt, failure, std::move(problem)};
}

std::string SizeProblem(std::uint64_t width, std::uint64_t height, std::uint64_t mostPixels) {
  // Both factors are below 2^32, so the product fits in 64 bits.
  if (width * height <= mostPixels) return {};
  return std::to_string(width) + " x " + std::to_string(height) + " pixels is more than the limit of " +
         std::to_string(mostPixels);
}

LumaResult NewLumaPlane(std::uint64_t width, std::uint64_t height, std::uint8_t fill, std::uint64_t mostPixels) {
  if (auto problem = SizeProblem(width, height, mostPixels); !problem.empty()) {
    return LumaFailure(IntakeFailure::TooLarge, std::move(problem));
  }
  // Refused here rather than carried along: a few bytes can describe a
  // picture no pixels wide and billions of rows high.
  if (width == 0 || height == 0) {
    return LumaFailure(IntakeFailure::Damaged, "a picture of " + std::to_string(width) + " x " +
                                                   std::to_string(height) + " pixels has nothing to convert");
  }
  LumaImage image;
  image.width = static_cast<std::uint32_t>(width);
  image.height = static_cast<std::uint32_t>(height);
  try {
    image.luma.assign(static_cast<std::size_t>(width * height), fill);
  } catch (const std::bad_alloc&) {
    return LumaFailure(IntakeFailure::NoMemory, "no memory for a picture of " + std::to_string(width) + " x " +
                                                    std::to_string(height) + " pixels");
  }
  return {std::move(image), {}, {}};
}

std::string Counted(std::uint64_t count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace strixel::intake

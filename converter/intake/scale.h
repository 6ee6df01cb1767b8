#pragma once

#include <cstdint>

#include "intake.h"

namespace strixel::intake {

// Where a picture of width x height lands inside `box`, scaled by the one
// factor that makes it fit: at least one pixel each way, centred, the odd
// pixel of the margins going to the right and the bottom.
struct Placement {
  std::uint32_t left = 0, top = 0, width = 0, height = 0;
};
Placement PlaceInside(std::uint32_t width, std::uint32_t height, Size box);

// The picture scaled into `box` on a plane of the background's luma.
// Shrinking averages the area each new pixel covers, so thin lines fade to
// grey rather than vanish at random; enlarging repeats the nearest pixel,
// so pixel art keeps its hard edges. Each axis chooses for itself.
// Throws std::bad_alloc when the new plane cannot be had.
LumaImage FitInside(const LumaImage& source, Size box, std::uint8_t background);

}  // namespace strixel::intake

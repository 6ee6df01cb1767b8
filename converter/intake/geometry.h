#pragma once

#include <cstdint>
#include <string>

#include "intake.h"

namespace strixel::intake {

// "the crop 8x8+4+4 goes past the picture of 10 x 10 pixels", or nothing
// when the area lies within the picture and holds a pixel.
std::string CropProblem(const LumaImage& image, Area area);

// The pixels inside `area`, which lies within the picture.
// Throws std::bad_alloc when the new plane cannot be had.
LumaImage Cropped(const LumaImage& image, Area area);

// The smallest area holding every pixel that falls on the other side of
// `split` from `background`: what is left when a border the threshold
// sees as background is cut away. A picture of background alone has
// nothing to cut down to and keeps its whole area.
Area ContentArea(const LumaImage& image, std::uint8_t background, int split);

// Turned clockwise by 90, 180 or 270 degrees; any other angle leaves it be.
// Throws std::bad_alloc when the new plane cannot be had.
LumaImage Rotated(const LumaImage& image, int degrees);

// Mirrored in place: left for right, or top for bottom.
void FlipInPlace(LumaImage& image, Flip flip);

}  // namespace strixel::intake

#pragma once

#include <string>

#include "intake.h"

namespace strixel::intake {

// Why the crop, rotation, flip, levels or gamma asked for cannot be had
// (a rotation that is no quarter turn, levels reversed, a gamma outside
// 0.1 to 10), or nothing.
std::string AdjustmentProblem(const IntakeOptions& options);

// The grey picture cropped, trimmed, turned, flipped, set to its levels and
// gamma and negated, each only when asked and always in this order, before
// it is fitted and brought to one bit. A crop that goes past the picture is
// refused. Throws std::bad_alloc when a new plane cannot be had.
LumaResult Adjusted(LumaImage image, const IntakeOptions& options);

}  // namespace strixel::intake

#pragma once

#include <cstdint>
#include <string>

#include "intake.h"

namespace strixel::intake {

LumaResult LumaFailure(IntakeFailure failure, std::string problem);

// "12000 x 40000 pixels is more than the limit of 268435456", or nothing
// when the size is within the limit. Sizes are taken in 64 bits.
std::string SizeProblem(std::uint64_t width, std::uint64_t height, std::uint64_t mostPixels);

// A plane of width x height pixels all set to `fill`: the size is checked
// against the limit, and for having any pixels at all, before anything is
// allocated.
LumaResult NewLumaPlane(std::uint64_t width, std::uint64_t height, std::uint8_t fill, std::uint64_t mostPixels);

// "3 frames", "1 frame": the count and the noun agreeing with it.
std::string Counted(std::uint64_t count, const std::string& noun);

}  // namespace strixel::intake

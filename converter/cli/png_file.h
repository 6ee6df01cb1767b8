#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bit_picture.h"

namespace strixel {

// A one-bit greyscale PNG file of the picture, black as 0; nothing, and
// why in `problem`, when it cannot be made.
std::optional<std::vector<std::uint8_t>> EncodePng(const BitPicture& picture, std::string& problem);

}  // namespace strixel

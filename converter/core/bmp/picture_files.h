#pragma once

#include <cstdint>
#include <vector>

#include "bit_picture.h"

namespace strixel {

// A one-bit bottom-up bitmap file with a black-and-white colour table, black
// first: the kind of file the converter reads back to the same bytes.
std::vector<std::uint8_t> EncodeBmp(const BitPicture& picture);

// A binary PBM (P4) file, 1 for black as the format has it.
std::vector<std::uint8_t> EncodePbm(const BitPicture& picture);

}  // namespace strixel

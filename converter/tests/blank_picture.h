#pragma once

#include <cstdint>
#include <string>

#include "temp_folder.h"

namespace strixel::testing {

// A one-bit picture of the given size whose pixels are all of the first
// palette colour; the file is sparse, so that a big one costs no disk.
std::string WriteBlankPicture(const TempFolder& folder, const std::string& name, std::uint32_t width,
                              std::uint32_t height);

}  // namespace strixel::testing

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "bit_picture.h"
#include "byte_form.h"

namespace strixel {

struct UnpackedPicture {
  std::optional<BitPicture> picture;
  std::string problem;  // "1000 bytes are no whole number of bands of 128 columns"
};

// The picture whose bytes in the given form are `values`, `width` pixels
// wide; the count of values decides the height.
UnpackedPicture UnpackBytes(std::span<const std::uint8_t> values, const ByteForm& form, std::uint32_t width);

}  // namespace strixel

#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "column_byte.h"

namespace strixel {

using columnbyte::FormatHexByte;

// Eight flags, band rows 0 to 7 of one column, 1 for black: "0x" and two
// upper-case hexadecimal digits of the column byte.
std::string PixelsToHexByte(const std::array<std::uint8_t, 8>& flags);

// Eight row bytes in, byte k holding row k with its leftmost pixel in the top
// bit; eight column bytes out, byte j holding column j with row k in bit k.
std::uint64_t RowBytesToColumnBytes(std::uint64_t rows);

}  // namespace strixel

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What both tools mean by a byte of a small display's memory, and how they
// write one: the column byte holds eight vertically adjacent pixels, the top
// one in bit 0; the row byte holds pixels of one row side by side.
namespace columnbyte {

enum class ByteLayout { Columns, Rows };

// Colours as 0xRRGGBB: a picture's palette entries, a window's cells.
inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;

inline constexpr std::string_view kUpperHexDigits = "0123456789ABCDEF";

// "0xAB" for the low eight bits of a value.
inline std::string FormatHexByte(unsigned value) {
  return {'0', 'x', kUpperHexDigits[value >> 4 & 0xF], kUpperHexDigits[value & 0xF]};
}

}  // namespace columnbyte

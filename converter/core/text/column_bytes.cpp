#include "column_bytes.h"

#include <bit>

namespace strixel {

std::string PixelsToHexByte(const std::array<std::uint8_t, 8>& flags) {
  unsigned value = 0;
  for (unsigned k = 0; k < flags.size(); ++k) value |= (flags[k] != 0 ? 1u : 0u) << k;
  return FormatHexByte(value);
}

std::uint64_t RowBytesToColumnBytes(std::uint64_t rows) {
  std::uint64_t t = (rows ^ (rows >> 7)) & 0x00AA00AA00AA00AAull;
  rows ^= t ^ (t << 7);
  t = (rows ^ (rows >> 14)) & 0x0000CCCC0000CCCCull;
  rows ^= t ^ (t << 14);
  t = (rows ^ (rows >> 28)) & 0x00000000F0F0F0F0ull;
  rows ^= t ^ (t << 28);
  // The transposition leaves column j in byte 7 - j.
  if constexpr (std::endian::native == std::endian::little) {
    return __builtin_bswap64(rows);
  } else {
    return rows;
  }
}

}  // namespace strixel

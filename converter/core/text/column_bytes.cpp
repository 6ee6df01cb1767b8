#include "column_bytes.h"

#include <bit>

namespace strixel {

std::string PixelsToHexByte(const std::array<std::uint8_t, 8>& flags) {
  unsigned value = 0;
  for (unsigned k = 0; k < flags.size(); ++k) value |= (flags[k] != 0 ? 1u : 0u) << k;
  return FormatHexByte(value);
}

// The 64 bits are an 8 x 8 matrix: byte k (bits 8k to 8k + 7) is row k, and
// its bit b is the pixel in column 7 - b, the leftmost pixel being the top
// bit. Moving bit b of byte k to bit k of byte b transposes the matrix, and
// a transposition can be made from the small scale up: swap the corners
// off the diagonal in every 2 x 2 block, then the 2 x 2 blocks off the
// diagonal in every 4 x 4 block, then the two 4 x 4 blocks off the diagonal.
// At scale s, bit b of byte k changes places with bit b - s of byte k + s:
// s rows on and s bits back, 8s - s = 7s bit positions higher, hence the
// shifts 7, 14 and 28. The mask picks the lower bit of each pair (0xAA:
// the odd bits of the even rows; 0xCC: bits 2, 3, 6, 7 of rows 0, 1, 4, 5;
// 0xF0: the high half of rows 0 to 3); t holds 1 where the two bits of a
// pair differ, and XOR-ing t into both places swaps exactly those. Three
// rounds of a few operations each stand in for 64 single-bit moves.
std::uint64_t RowBytesToColumnBytes(std::uint64_t rows) {
  std::uint64_t t = (rows ^ (rows >> 7)) & 0x00AA00AA00AA00AAull;
  rows ^= t ^ (t << 7);
  t = (rows ^ (rows >> 14)) & 0x0000CCCC0000CCCCull;
  rows ^= t ^ (t << 14);
  t = (rows ^ (rows >> 28)) & 0x00000000F0F0F0F0ull;
  rows ^= t ^ (t << 28);
  // Byte b now holds bit b of every row, row k in bit k: that is column
  // 7 - b, so column j stands in byte 7 - j.
  if constexpr (std::endian::native == std::endian::little) {
    return __builtin_bswap64(rows);
  } else {
    return rows;
  }
}

}  // namespace strixel

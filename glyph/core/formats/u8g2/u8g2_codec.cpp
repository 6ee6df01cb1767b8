/*
 * Packs and unpacks bit fields least significant bit first, each new byte filling from its bit 0.
 * Also writes and reads 16-bit words high byte first, and tells how many bits a field needs.
 */
#include "u8g2_codec.h"

namespace glyphwright::u8g2 {

void BitSink::Add(int count, unsigned value) {
  for (int bit = 0; bit < count; ++bit, ++bits_) {
    // With no byte vector, the sink only counts bits_, which measures fields without writing them.
    if (bytes_ == nullptr) continue;
    if (bits_ % 8 == 0) bytes_->push_back(0);
    if ((value >> bit & 1u) != 0) bytes_->back() |= static_cast<std::uint8_t>(1u << (bits_ % 8));
  }
}

std::optional<unsigned> BitReader::Unsigned(int count) {
  // A read past the last byte returns nothing and leaves the position unchanged.
  if (bits_ + static_cast<std::size_t>(count) > bytes_.size() * 8) return std::nullopt;
  unsigned value = 0;
  for (int bit = 0; bit < count; ++bit, ++bits_) {
    const unsigned byte = bytes_[bits_ / 8];
    value |= (byte >> (bits_ % 8) & 1u) << bit;
  }
  return value;
}

std::optional<int> BitReader::Signed(int count) {
  const auto value = Unsigned(count);
  if (!value) return std::nullopt;
  // Signed fields are stored offset by 2^(count-1): with 3 bits, 0..7 read as -4..3.
  return static_cast<int>(*value) - (1 << (count - 1));
}

int UnsignedBits(int value) {
  int bits = 0;
  for (; value > 0; value >>= 1) ++bits;
  return bits;
}

// One bit more than the magnitude needs: -4 maps to 3, which takes 2 bits, so 3 in all, matching
// Signed.
int SignedBits(int value) { return 1 + UnsignedBits(value < 0 ? -value - 1 : value); }

bool HasInk(const InkGlyph& glyph) { return glyph.width > 0 && glyph.height > 0; }

InkBox BoxOf(const InkGlyph& glyph) {
  if (!HasInk(glyph)) return {};
  return {glyph.width, glyph.height, glyph.xOffset, glyph.yOffset};
}

void PutWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t value) {
  bytes[at] = static_cast<std::uint8_t>(value >> 8);
  bytes[at + 1] = static_cast<std::uint8_t>(value & 0xFF);
}

std::size_t WordAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::size_t>(bytes[at]) << 8 | bytes[at + 1];
}

}  // namespace glyphwright::u8g2

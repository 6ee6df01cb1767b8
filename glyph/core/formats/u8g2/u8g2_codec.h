#pragma once

// The bit stream of u8g2's fonts, shared by their writer and their reader:
// the header's bytes, the glyph fields' widths and the bits themselves.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "ink_font.h"

namespace glyphwright::u8g2 {

inline constexpr int kMostFieldBits = 8;
inline constexpr std::uint8_t kOwnBoxesMode = 0;
inline constexpr std::uint32_t kLastByteCode = 0xFF;
inline constexpr std::uint32_t kLastTableCode = 0xFFFF;
// u8g2's converter gives a lookup table entry to every 101 glyphs above
// 255: a lookup then walks at most two hundred glyphs, and the table stays
// as short as the converter's.
inline constexpr std::size_t kGlyphsPerLookup = 101;
inline constexpr std::size_t kLookupEntryBytes = 4;

// The header's bytes, by their offset.
enum HeaderByte : std::size_t {
  kGlyphCount = 0,
  kBoxMode = 1,
  kZeroRunBits = 2,
  kOneRunBits = 3,
  kWidthBits = 4,
  kHeightBits = 5,
  kXBits = 6,
  kYBits = 7,
  kAdvanceBits = 8,
  kBoxWidth = 9,
  kBoxHeight = 10,
  kBoxX = 11,
  kBoxY = 12,
  kAscentOfA = 13,
  kDescentOfG = 14,
  kAscentOfParenthesis = 15,
  kDescentOfParenthesis = 16,
  kStartOfA = 17,
  kStartOfSmallA = 19,
  kStartOfUnicode = 21,
};

// Bits from each byte's lowest up, as u8g2 reads them; without a buffer,
// it only counts them.
class BitSink {
 public:
  explicit BitSink(std::vector<std::uint8_t>* bytes = nullptr) : bytes_(bytes) {}
  void Add(int count, unsigned value);
  void AddSigned(int count, int value) { Add(count, static_cast<unsigned>(value + (1 << (count - 1)))); }
  std::size_t Bytes() const { return (bits_ + 7) / 8; }

 private:
  std::vector<std::uint8_t>* bytes_;
  std::size_t bits_ = 0;
};

class BitReader {
 public:
  explicit BitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  // Nothing where the bits end first.
  std::optional<unsigned> Unsigned(int count);
  std::optional<int> Signed(int count);

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t bits_ = 0;
};

// The bits a field needs for the value.
int UnsignedBits(int value);
int SignedBits(int value);

struct FieldBits {
  int width = 0;
  int height = 0;
  int x = 1;
  int y = 1;
  int advance = 1;
};

struct RunBits {
  int zeros = 0;
  int ones = 0;
};

// A pair of the pixels' runs: so many white, then so many black.
struct Run {
  int zeros = 0;
  int ones = 0;
  bool operator==(const Run&) const = default;
};

bool HasInk(const InkGlyph& glyph);

// The box u8g2 reads: a glyph without ink is a width and height of 0 at the
// pen, whatever its offsets.
InkBox BoxOf(const InkGlyph& glyph);

// The header's 16-bit positions, big-endian.
void PutWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t value);
std::size_t WordAt(std::span<const std::uint8_t> bytes, std::size_t at);

}  // namespace glyphwright::u8g2

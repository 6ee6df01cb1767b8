#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace strixel::testing {

// Fields of a bitmap file as a test wants to write them; every default
// makes a valid one-bit file.
struct BmpFields {
  std::uint32_t headerSize = 40;
  std::uint16_t planes = 1;
  std::uint16_t bitCount = 1;
  std::uint32_t compression = 0;
  std::uint32_t coloursUsed = 0;
  std::vector<std::uint32_t> palette = {0x000000, 0xFFFFFF};  // 0xRRGGBB
  bool topDown = false;
  std::optional<std::int64_t> widthOverride;
  std::optional<std::int64_t> heightOverride;
  std::optional<std::uint32_t> pixelOffsetOverride;
  std::string signature = "BM";
};

// A picture drawn as rows of '#' (black) and '.' (white), top row first.
using Drawing = std::vector<std::string>;

// Writes the drawing as a bitmap file; '#' is stored as the index of the
// first pure black palette entry ('.' the other one).
std::vector<std::uint8_t> MakeBmp(const Drawing& drawing, const BmpFields& fields = {});

// An all-white drawing of the given size.
Drawing BlankDrawing(std::uint32_t width, std::uint32_t height);

// A drawing of random pixels, the same for the same seed.
Drawing RandomDrawing(std::uint32_t width, std::uint32_t height, unsigned seed);

}  // namespace strixel::testing

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drawing.h"

// The bitmap files of the tests, the converter's and the intake's: written
// field by field, so that a test can make any file it likes, valid or not.
namespace strixel::testing {

// A bitmap file as its fields. Masks go behind a 40-byte header or into the
// mask fields of a larger one; a 12-byte header gets 16-bit sizes and
// 3-byte palette entries; pixels are stored as given.
struct BitmapFile {
  std::uint32_t headerSize = 40;
  std::int32_t width = 0;
  std::int32_t height = 0;  // negative: top row first
  std::uint16_t bitCount = 8;
  std::uint32_t compression = 0;
  std::vector<std::uint32_t> palette;  // 0xRRGGBB
  std::vector<std::uint32_t> masks;
  std::vector<std::uint8_t> pixels;
  // Fields that a valid file takes from the others, unless a test says.
  std::string signature = "BM";
  std::uint16_t planes = 1;
  std::optional<std::uint32_t> imageSize = std::nullopt;    // the pixels' size
  std::optional<std::uint32_t> coloursUsed = std::nullopt;  // the palette's entries
  std::optional<std::uint32_t> pixelOffset = std::nullopt;  // where the pixels start
};
std::vector<std::uint8_t> MakeBitmapFile(const BitmapFile& file);
// Rows of stored bytes, each padded to four bytes, in the order given.
std::vector<std::uint8_t> PaddedRows(const std::vector<std::vector<std::uint8_t>>& rows);

// Fields of a one-bit bitmap file as a test wants to write them; every
// default makes a valid one.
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

using drawings::Drawing;

// Writes the drawing as a bitmap file of one bit a pixel; '#' is stored as
// the index of the first pure black palette entry ('.' the other one).
std::vector<std::uint8_t> MakeBmp(const Drawing& drawing, const BmpFields& fields = {});

// An all-white drawing of the given size.
Drawing BlankDrawing(std::uint32_t width, std::uint32_t height);

// A drawing of random pixels, the same for the same seed.
Drawing RandomDrawing(std::uint32_t width, std::uint32_t height, unsigned seed);

}  // namespace strixel::testing

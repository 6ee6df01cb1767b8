/*
 * Writes a BitPicture as a one-bit BMP with a 40-byte information header and a two-entry table, or
 * as a binary PBM. For BMP, each byte is inverted, because the table puts black at index 0 while
 * BitPicture uses 1 for black. The row order is also reversed for bottom-up storage, and each row
 * is padded to four bytes. For PBM, the rows are copied unchanged after a text header.
 */
#include "picture_files.h"

#include <string>

#include "bmp_format.h"

namespace strixel {
namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint64_t kTableStart = bmp::kInfoHeaderStart + kInfoHeaderSize;
// The pixels follow the two 4-byte entries: 14 + 40 + 8 = 62.
constexpr std::uint64_t kPixelStart = kTableStart + 2 * bmp::kColourEntrySize;
constexpr std::uint32_t kColoursUsed = 2;

// Writes low byte first; Put32 writes the low half and then the high half the same way.
void Put16(std::vector<std::uint8_t>& out, std::uint64_t at, std::uint64_t value) {
  out[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(value);
  out[static_cast<std::size_t>(at + 1)] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::vector<std::uint8_t>& out, std::uint64_t at, std::uint64_t value) {
  Put16(out, at, value);
  Put16(out, at + 2, value >> 16);
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const BitPicture& picture) {
  // Width 10 gives (10 + 31) / 32 * 4 = 4 bytes per stored row, against RowBytes of 2. The padding
  // bytes keep the zero fill.
  const std::uint64_t stride = (std::uint64_t{picture.width} + 31) / 32 * 4;
  const std::uint64_t rowBytes = picture.RowBytes();
  // The zero fill also supplies every field not written below: compression 0 (none) and colour
  // entry 0 as black.
  std::vector<std::uint8_t> file(static_cast<std::size_t>(kPixelStart + stride * picture.height), 0);
  file[0] = 'B';
  file[1] = 'M';
  Put32(file, 2, file.size());
  Put32(file, bmp::kPixelOffsetField, kPixelStart);
  const auto info = [](std::uint64_t field) { return bmp::kInfoHeaderStart + field; };
  Put32(file, info(0), kInfoHeaderSize);
  Put32(file, info(bmp::kWidthField), picture.width);
  Put32(file, info(bmp::kHeightField), picture.height);  // positive: bottom-up
  Put16(file, info(bmp::kPlanesField), bmp::kRequiredPlanes);
  Put16(file, info(bmp::kBitCountField), bmp::kOneBitPerPixel);
  Put32(file, info(bmp::kColoursUsedField), kColoursUsed);
  // Entry 0 black, entry 1 white: a black pixel is a 0 bit.
  for (std::uint64_t channel = 0; channel < 3; ++channel) file[kTableStart + bmp::kColourEntrySize + channel] = 0xFF;
  for (std::uint32_t y = 0; y < picture.height; ++y) {
    // Picture row y goes to stored row height - 1 - y: with height 3, row 0 lands at 62 + 2 *
    // stride.
    const std::uint64_t row = kPixelStart + (std::uint64_t{picture.height} - 1 - y) * stride;
    for (std::uint64_t i = 0; i < rowBytes; ++i) {
      const std::uint8_t black = picture.rows[static_cast<std::size_t>(y * rowBytes + i)];
      file[static_cast<std::size_t>(row + i)] = static_cast<std::uint8_t>(~black);
    }
  }
  return file;
}

std::vector<std::uint8_t> EncodePbm(const BitPicture& picture) {
  // PBM rows are padded to whole bytes and use 1 for black, matching RowBytes, so the rows are
  // appended as they stand.
  const std::string header = "P4\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n";
  std::vector<std::uint8_t> file(header.begin(), header.end());
  file.insert(file.end(), picture.rows.begin(), picture.rows.end());
  return file;
}

}  // namespace strixel

/*
 * Writes bitmap files from a BitmapFile's fields, little-endian and at fixed offsets, filling in
 * the file size, pixel offset, image size and colour count where a test leaves them unset. MakeBmp
 * turns a drawing of '#' and '.' into bottom-up or top-down one-bit rows and passes them to
 * MakeBitmapFile; PaddedRows, BlankDrawing and RandomDrawing make inputs for the tests.
 */
#include "bmp_builder.h"

#include <algorithm>
#include <random>

namespace strixel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
// The offsets of the fields within the file.
constexpr std::size_t kFileSizeAt = 2;
constexpr std::size_t kPixelOffsetAt = 10;
constexpr std::size_t kHeaderSizeAt = 14;
constexpr std::size_t kWidthAt = 18;
// 54: directly behind a 40-byte info header.
constexpr std::size_t kMasksAt = kFileHeaderSize + kInfoHeaderSize;
// A field is written only where the header is long enough to hold it.
struct Field {
  std::size_t at;
  // endInHeader is where the field ends, counted from the header's start (compression: 30 - 14 + 4
  // = 20). A 12-byte core header gets none of these three fields.
  std::uint32_t endInHeader;
};
constexpr Field kCompression{30, 20};
constexpr Field kImageSize{34, 24};
constexpr Field kColoursUsed{46, 36};

// Low byte first. The value is 64 bits wide so that a widened negative size arrives here with its
// low bits intact.
void Put16(Bytes& out, std::size_t at, std::uint64_t value) {
  out[at] = static_cast<std::uint8_t>(value);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(Bytes& out, std::size_t at, std::uint64_t value) {
  Put16(out, at, value);
  Put16(out, at + 2, value >> 16);
}

void PutField(Bytes& out, const BitmapFile& file, Field field, std::uint64_t value) {
  if (file.headerSize >= field.endInHeader) Put32(out, field.at, value);
}

// Width, height, planes and bit count: 16 bits each in the core header,
// 32-bit sizes in every other.
void PutSizes(Bytes& out, const BitmapFile& file) {
  // Widened through int64 so that a negative height keeps its two's complement: -8 is written as
  // 0xFFFFFFF8, or as 0xFFF8 in a core header.
  const auto width = static_cast<std::uint64_t>(std::int64_t{file.width});
  const auto height = static_cast<std::uint64_t>(std::int64_t{file.height});
  const bool core = file.headerSize == kCoreHeaderSize;
  const std::size_t sizeBytes = core ? 2 : 4;
  if (core) {
    Put16(out, kWidthAt, width);
    Put16(out, kWidthAt + sizeBytes, height);
  } else {
    Put32(out, kWidthAt, width);
    Put32(out, kWidthAt + sizeBytes, height);
  }
  // Planes and bit count land at 22 and 24 in a core header, and at 26 and 28 otherwise.
  Put16(out, kWidthAt + 2 * sizeBytes, file.planes);
  Put16(out, kWidthAt + 2 * sizeBytes + 2, file.bitCount);
}

}  // namespace

Bytes MakeBitmapFile(const BitmapFile& file) {
  const std::size_t entrySize = file.headerSize == kCoreHeaderSize ? 3 : 4;
  // Masks add bytes to the file only behind a 40-byte header; a larger header holds them within
  // its own length.
  const std::size_t masksBehind = file.headerSize == kInfoHeaderSize ? file.masks.size() * 4 : 0;
  const std::size_t tableStart = kFileHeaderSize + file.headerSize + masksBehind;
  const std::size_t pixelOffset = tableStart + file.palette.size() * entrySize;
  // Zero-filled, so every field left unwritten, and the fourth byte of each 4-byte palette entry,
  // stays 0.
  Bytes out(pixelOffset + file.pixels.size(), 0);
  out[0] = static_cast<std::uint8_t>(file.signature[0]);
  out[1] = static_cast<std::uint8_t>(file.signature[1]);
  // The real length of the written bytes, whatever other fields claim.
  Put32(out, kFileSizeAt, out.size());
  Put32(out, kPixelOffsetAt, file.pixelOffset.value_or(static_cast<std::uint32_t>(pixelOffset)));
  Put32(out, kHeaderSizeAt, file.headerSize);
  PutSizes(out, file);
  PutField(out, file, kCompression, file.compression);
  PutField(out, file, kImageSize, file.imageSize.value_or(static_cast<std::uint32_t>(file.pixels.size())));
  PutField(out, file, kColoursUsed, file.coloursUsed.value_or(static_cast<std::uint32_t>(file.palette.size())));
  // Behind a 40-byte header or in a larger header's fields, the masks start
  // at the same offset.
  for (std::size_t i = 0; i < file.masks.size(); ++i) Put32(out, kMasksAt + 4 * i, file.masks[i]);
  for (std::size_t i = 0; i < file.palette.size(); ++i) {
    const std::uint32_t colour = file.palette[i];
    const std::size_t at = tableStart + i * entrySize;
    // 0xRRGGBB is stored blue, green, red.
    out[at] = static_cast<std::uint8_t>(colour);
    out[at + 1] = static_cast<std::uint8_t>(colour >> 8);
    out[at + 2] = static_cast<std::uint8_t>(colour >> 16);
  }
  std::copy(file.pixels.begin(), file.pixels.end(), out.begin() + static_cast<std::ptrdiff_t>(pixelOffset));
  return out;
}

Bytes PaddedRows(const std::vector<Bytes>& rows) {
  Bytes out;
  for (const Bytes& row : rows) {
    out.insert(out.end(), row.begin(), row.end());
    // Each row is padded to a multiple of four on its own: a row of 5 bytes takes 8, and an empty
    // row adds nothing.
    out.resize((out.size() + 3) / 4 * 4, 0);
  }
  return out;
}

Drawing BlankDrawing(std::uint32_t width, std::uint32_t height) { return Drawing(height, std::string(width, '.')); }

Drawing RandomDrawing(std::uint32_t width, std::uint32_t height, unsigned seed) {
  std::mt19937 random(seed);
  Drawing drawing = BlankDrawing(width, height);
  for (auto& row : drawing) {
    // mt19937 with a fixed seed yields the same sequence every time, so a seed always draws the
    // same picture.
    for (auto& pixel : row) pixel = random() % 2 ? '#' : '.';
  }
  return drawing;
}

Bytes MakeBmp(const Drawing& drawing, const BmpFields& fields) {
  const auto height = static_cast<std::uint32_t>(drawing.size());
  // The width comes from the first row; every row is taken to be as long.
  const std::uint32_t width = drawing.empty() ? 0 : static_cast<std::uint32_t>(drawing[0].size());
  const std::uint32_t stride = (width + 31) / 32 * 4;
  BitmapFile file;
  file.headerSize = fields.headerSize;
  file.width = static_cast<std::int32_t>(fields.widthOverride.value_or(width));
  file.height =
      static_cast<std::int32_t>(fields.heightOverride.value_or(fields.topDown ? -std::int64_t{height} : height));
  file.bitCount = fields.bitCount;
  file.compression = fields.compression;
  file.palette = fields.palette;
  file.pixels.assign(std::size_t{stride} * height, 0);
  file.signature = fields.signature;
  file.planes = fields.planes;
  // Written as 0 rather than the pixels' size.
  file.imageSize = 0;
  file.coloursUsed = fields.coloursUsed;
  file.pixelOffset = fields.pixelOffsetOverride;
  const auto blackIndex =
      static_cast<unsigned>(std::find(fields.palette.begin(), fields.palette.end(), 0u) - fields.palette.begin());
  for (std::uint32_t y = 0; y < height; ++y) {
    // Bottom-up by default: the drawing's top row is stored as the last row of the file.
    const std::uint32_t fileRow = fields.topDown ? y : height - 1 - y;
    for (std::uint32_t x = 0; x < width; ++x) {
      // A set bit is index 1. With the default palette, black is index 0, so '#' leaves the bit
      // clear and '.' sets it; without any black entry, '#' also becomes 0.
      const unsigned index = (drawing[y][x] == '#') == (blackIndex == 1) ? 1u : 0u;
      // The leftmost pixel is the high bit: x 0 is 0x80, and x 9 is 0x40 of the second byte.
      if (index) file.pixels[std::size_t{fileRow} * stride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  return MakeBitmapFile(file);
}

}  // namespace strixel::testing

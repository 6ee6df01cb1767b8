#include "bmp_builder.h"

#include <algorithm>
#include <random>

namespace strixel::testing {
namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint64_t at, std::uint64_t value) {
  out[at] = static_cast<std::uint8_t>(value);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::vector<std::uint8_t>& out, std::uint64_t at, std::uint64_t value) {
  Put16(out, at, value);
  Put16(out, at + 2, value >> 16);
}

}  // namespace

Drawing BlankDrawing(std::uint32_t width, std::uint32_t height) { return Drawing(height, std::string(width, '.')); }

Drawing RandomDrawing(std::uint32_t width, std::uint32_t height, unsigned seed) {
  std::mt19937 random(seed);
  Drawing drawing = BlankDrawing(width, height);
  for (auto& row : drawing) {
    for (auto& pixel : row) pixel = random() % 2 ? '#' : '.';
  }
  return drawing;
}

std::vector<std::uint8_t> MakeBmp(const Drawing& drawing, const BmpFields& fields) {
  const bool core = fields.headerSize == 12;
  const std::uint32_t entrySize = core ? 3 : 4;
  const std::uint32_t height = static_cast<std::uint32_t>(drawing.size());
  const std::uint32_t width = drawing.empty() ? 0 : static_cast<std::uint32_t>(drawing[0].size());
  const std::uint32_t stride = (width + 31) / 32 * 4;
  const std::uint32_t tableOffset = 14 + fields.headerSize;
  const std::uint32_t pixelOffset = tableOffset + static_cast<std::uint32_t>(fields.palette.size()) * entrySize;

  std::vector<std::uint8_t> out(pixelOffset + std::uint64_t{stride} * height, 0);
  out[0] = static_cast<std::uint8_t>(fields.signature[0]);
  out[1] = static_cast<std::uint8_t>(fields.signature[1]);
  Put32(out, 2, out.size());
  Put32(out, 10, fields.pixelOffsetOverride.value_or(pixelOffset));
  Put32(out, 14, fields.headerSize);
  const std::int64_t storedHeight = fields.heightOverride.value_or(fields.topDown ? -std::int64_t{height} : height);
  const std::int64_t storedWidth = fields.widthOverride.value_or(width);
  if (core) {
    Put16(out, 18, static_cast<std::uint64_t>(storedWidth));
    Put16(out, 20, static_cast<std::uint64_t>(storedHeight));
    Put16(out, 22, fields.planes);
    Put16(out, 24, fields.bitCount);
  } else {
    Put32(out, 18, static_cast<std::uint64_t>(storedWidth));
    Put32(out, 22, static_cast<std::uint64_t>(storedHeight));
    Put16(out, 26, fields.planes);
    Put16(out, 28, fields.bitCount);
    if (fields.headerSize >= 20) Put32(out, 30, fields.compression);
    if (fields.headerSize >= 36) Put32(out, 46, fields.coloursUsed);
  }
  for (std::size_t i = 0; i < fields.palette.size(); ++i) {
    const std::uint32_t colour = fields.palette[i];
    const std::uint64_t at = tableOffset + i * entrySize;
    out[at] = static_cast<std::uint8_t>(colour);
    out[at + 1] = static_cast<std::uint8_t>(colour >> 8);
    out[at + 2] = static_cast<std::uint8_t>(colour >> 16);
  }
  const auto blackIndex =
      static_cast<unsigned>(std::find(fields.palette.begin(), fields.palette.end(), 0u) - fields.palette.begin());
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint32_t fileRow = fields.topDown ? y : height - 1 - y;
    for (std::uint32_t x = 0; x < width; ++x) {
      const unsigned index = (drawing[y][x] == '#') == (blackIndex == 1) ? 1u : 0u;
      if (index)
        out[pixelOffset + std::uint64_t{fileRow} * stride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  return out;
}

}  // namespace strixel::testing

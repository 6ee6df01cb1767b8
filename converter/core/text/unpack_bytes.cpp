/*
 * Rebuilds a one-bit picture from a list of bytes in a given byte form and width. The byte count
 * must split into whole units, either rows of width/8 bytes rounded up or bands of `width` column
 * bytes, each band kRowsPerBand rows tall, and the quotient sets the height. The picture's rows
 * are then sized, and each pixel whose bit, read per msbFirst and flipped per invert, marks black
 * is set.
 */
#include "unpack_bytes.h"

#include "memory.h"

namespace strixel {
namespace {

constexpr std::uint64_t kMostHeight = 0x7FFFFFFF;

UnpackedPicture Problem(std::string what) { return {std::nullopt, std::move(what)}; }

// Whether a pixel's bit is set: black, unless white is 1.
bool BitOf(std::uint8_t value, std::uint32_t position, bool msbFirst) {
  // With msbFirst, position 0 is the top bit, so 0x80 has position 0 set only then.
  return (value >> (msbFirst ? 7 - position : position) & 1) != 0;
}

}  // namespace

UnpackedPicture UnpackBytes(std::span<const std::uint8_t> values, const ByteForm& form, std::uint32_t width) {
  const std::uint64_t count = values.size();
  const bool rows = form.layout == ByteLayout::Rows;
  // Example: width 10 gives units of 2 bytes in rows, 10 bytes in columns.
  const std::uint64_t unit = rows ? (std::uint64_t{width} + 7) / 8 : width;
  if (unit == 0) return Problem("a picture 0 pixels wide holds no bytes");
  if (count % unit != 0) {
    return Problem(
        std::to_string(count) + " bytes are no whole number of " +
        (rows ? "rows of " + std::to_string(unit) + " bytes" : "bands of " + std::to_string(unit) + " columns"));
  }
  // In rows, 20 bytes at width 10 make 10 rows.
  const std::uint64_t height = rows ? count / unit : count / unit * kRowsPerBand;
  if (height > kMostHeight) return Problem("the picture would be " + std::to_string(height) + " rows high");
  BitPicture picture;
  picture.width = width;
  picture.height = static_cast<std::uint32_t>(height);
  if (!TryResize(picture.rows, picture.RowBytes() * height)) return Problem("no memory for the picture");
  const auto set = [&](std::uint32_t x, std::uint32_t y, bool bit) {
    // A set bit marks black unless invert is set, in which case a clear bit does.
    if (bit != form.invert) picture.SetBlack(x, y);
  };
  if (rows) {
    for (std::uint32_t y = 0; y < picture.height; ++y) {
      for (std::uint32_t x = 0; x < width; ++x) set(x, y, BitOf(values[y * unit + x / 8], x % 8, form.msbFirst));
    }
    return {std::move(picture), {}};
  }
  const std::uint64_t bands = height / kRowsPerBand;
  for (std::uint64_t band = 0; band < bands; ++band) {
    for (std::uint32_t x = 0; x < width; ++x) {
      // Column order keeps each column's bytes from all bands together; otherwise bands follow
      // each other. With width 4 and 2 bands, column 1 of band 1 is byte 3 in column order and
      // byte 5 otherwise.
      const std::uint8_t value = values[form.columnOrder ? x * bands + band : band * width + x];
      for (std::uint32_t k = 0; k < kRowsPerBand; ++k) {
        set(x, static_cast<std::uint32_t>(band * kRowsPerBand + k), BitOf(value, k, form.msbFirst));
      }
    }
  }
  return {std::move(picture), {}};
}

}  // namespace strixel

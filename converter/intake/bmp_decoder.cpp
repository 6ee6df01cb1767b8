// Bitmaps of every depth that the format knows, this project's own format,
// read on top of the shared header reader. The one-bit files that the
// strict converter reads never come here, but every other bitmap does,
// one-bit ones with colour tables included.
#include <array>
#include <bit>
#include <limits>

#include "bmp_format.h"
#include "byte_reader.h"
#include "colour_samples.h"
#include "decoders.h"
#include "luma_plane.h"

namespace strixel::intake {
namespace {

// Values of the header's compression field that this decoder tells apart; the uncompressed value
// comes from bmp::kCompressionNone.
constexpr std::uint32_t kCompressionRle8 = 1;
constexpr std::uint32_t kCompressionRle4 = 2;
constexpr std::uint32_t kCompressionBitFields = 3;
constexpr std::uint32_t kCompressionAlphaBitFields = 6;

// Where the bit masks are: behind the 40-byte header, or inside the larger
// headers that carry them as fields (the 52-byte one has no alpha mask).
constexpr std::uint32_t kWindowsInfoHeaderSize = 40;
// These offsets are counted from the start of the info header, so the green, blue and alpha masks
// lie 4, 8 and 12 bytes after the red one, wherever the red one is.
constexpr std::uint32_t kMasksInHeaderSize = 52;
constexpr std::uint32_t kAlphaMaskInHeaderSize = 56;
constexpr std::uint64_t kRedMaskField = 40;
constexpr std::uint64_t kGreenMaskField = 44;
constexpr std::uint64_t kBlueMaskField = 48;
constexpr std::uint64_t kAlphaMaskField = 52;

// Without masks, 16-bit pixels are 5-5-5 and 32-bit ones 8-8-8 with a byte
// that is not read.
constexpr std::uint32_t kDefault16RedMask = 0x7C00;
constexpr std::uint32_t kDefault16GreenMask = 0x03E0;
constexpr std::uint32_t kDefault16BlueMask = 0x001F;
constexpr std::uint32_t kDefault32RedMask = 0x00FF0000;
constexpr std::uint32_t kDefault32GreenMask = 0x0000FF00;
constexpr std::uint32_t kDefault32BlueMask = 0x000000FF;

constexpr std::uint16_t kTwoBytePixel = 16;
constexpr std::uint16_t kThreeBytePixel = 24;
constexpr std::uint16_t kFourBytePixel = 32;

// Run-length escapes: a zero count, then one of these or an absolute run.
constexpr std::uint8_t kRleEscape = 0;
// kRleEndOfLine shares the value 0 with kRleEscape but is read from the byte after it.
constexpr std::uint8_t kRleEndOfLine = 0;
constexpr std::uint8_t kRleEndOfBitmap = 1;
constexpr std::uint8_t kRleDelta = 2;

// One luma for each possible 8-bit index, so indexing the palette by any byte stays in bounds.
constexpr std::size_t kMostIndices = 256;

LumaResult Damaged(std::string what) { return LumaFailure(IntakeFailure::Damaged, std::move(what)); }

// One colour channel of a bit-field pixel, scaled to 0..255.
class Channel {
 public:
  // shift_ is the position of the mask's lowest set bit and max_ is the largest field value; for
  // 0x7C00 that is shift 10 and max 31, so a field of 16 scales to (16 * 255 + 15) / 31 = 132 and
  // 31 scales to 255. A zero mask gives a channel that reads as 0 and is not Present.
  Channel() = default;
  explicit Channel(std::uint32_t mask)
      : mask_(mask), shift_(mask == 0 ? 0 : std::countr_zero(mask)), max_(mask == 0 ? 0 : mask >> shift_) {}

  bool Present() const { return mask_ != 0; }
  std::uint32_t Value(std::uint32_t pixel) const {
    if (max_ == 0) return 0;
    return ScaleSample((pixel & mask_) >> shift_, max_);
  }

 private:
  std::uint32_t mask_ = 0;
  int shift_ = 0;
  std::uint32_t max_ = 0;
};

struct BitFields {
  Channel red, green, blue, alpha;
};

// pixelOffset is where the pixel rows start, in bytes from the start of the data; height is
// already made positive, with its sign kept in topDown.
struct Layout {
  std::uint32_t width = 0, height = 0;
  bool topDown = false;
  std::uint64_t pixelOffset = 0;
  std::uint16_t bitCount = 0;
};

// Bottom-up files store the bottom row first: with height 10, file row 0 lands on plane row 9,
// while top-down files keep their order.
std::uint32_t TargetRow(const Layout& layout, std::uint64_t fileRow) {
  return static_cast<std::uint32_t>(layout.topDown ? fileRow : layout.height - 1 - fileRow);
}

// The luma of each colour-table entry; indices past the table are black.
std::array<std::uint8_t, kMostIndices> PaletteLuma(const ByteReader& reader, const bmp::BitmapHeader& header) {
  std::array<std::uint8_t, kMostIndices> luma{};
  for (std::size_t index = 0; index < kMostIndices; ++index) {
    const std::uint32_t colour = header.Colour(reader, index);
    // The packed colour holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; all 256
    // entries are filled whatever the depth.
    luma[index] = Luma(colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF);
  }
  return luma;
}

std::optional<BitFields> ReadBitFields(const ByteReader& reader, const bmp::BitmapHeader& header) {
  // With the 40-byte header the masks follow it, and an alpha mask is there only for the alpha
  // bit-field compression; larger headers hold the masks as fields, with alpha from 56 bytes up.
  const bool afterHeader = header.size == kWindowsInfoHeaderSize;
  const std::uint64_t start =
      afterHeader ? bmp::kInfoHeaderStart + kWindowsInfoHeaderSize : bmp::kInfoHeaderStart + kRedMaskField;
  const bool alphaPresent =
      afterHeader ? header.compression == kCompressionAlphaBitFields : header.size >= kAlphaMaskInHeaderSize;
  const auto red = reader.U32(start);
  const auto green = reader.U32(start + (kGreenMaskField - kRedMaskField));
  const auto blue = reader.U32(start + (kBlueMaskField - kRedMaskField));
  // Without an alpha mask the channel is built from 0, so it is not Present and pixels count as
  // opaque.
  const auto alpha =
      alphaPresent ? reader.U32(start + (kAlphaMaskField - kRedMaskField)) : std::optional<std::uint32_t>(0);
  // Any mask that runs past the end of the file fails the whole read.
  if (!red || !green || !blue || !alpha) return std::nullopt;
  return BitFields{Channel(*red), Channel(*green), Channel(*blue), Channel(*alpha)};
}

// Any depth other than 16 gets the 32-bit masks; the caller passes only 16 or 32.
BitFields DefaultBitFields(std::uint16_t bitCount) {
  if (bitCount == kTwoBytePixel) {
    return {Channel(kDefault16RedMask), Channel(kDefault16GreenMask), Channel(kDefault16BlueMask), Channel()};
  }
  return {Channel(kDefault32RedMask), Channel(kDefault32GreenMask), Channel(kDefault32BlueMask), Channel()};
}

void IndexedRow(const std::uint8_t* bytes, std::uint32_t width, std::uint16_t bitCount,
                const std::array<std::uint8_t, kMostIndices>& palette, std::uint8_t* row) {
  // Indices are packed from the high bits down: at 4 bits perByte is 2, so x 0 takes shift 4 (the
  // high nibble) and x 1 takes shift 0; at 1 bit, x 0 takes shift 7.
  const std::uint32_t mask = (1u << bitCount) - 1;
  const std::uint32_t perByte = 8u / bitCount;
  for (std::uint32_t x = 0; x < width; ++x) {
    const std::uint32_t shift = 8 - bitCount * (x % perByte + 1);
    row[x] = palette[std::uint32_t{bytes[x / perByte]} >> shift & mask];
  }
}

void ThreeByteRow(const std::uint8_t* bytes, std::uint32_t width, std::uint8_t* row) {
  // The bytes of each pixel come in blue, green, red order.
  for (std::uint32_t x = 0; x < width; ++x, bytes += 3) row[x] = Luma(bytes[2], bytes[1], bytes[0]);
}

void BitFieldRow(const std::uint8_t* bytes, std::uint32_t width, std::uint16_t bitCount, const BitFields& fields,
                 Rgb background, std::uint8_t* row) {
  const std::uint32_t size = bitCount / 8u;
  for (std::uint32_t x = 0; x < width; ++x, bytes += size) {
    std::uint32_t pixel = 0;
    // The 2 or 4 bytes are joined little-endian, with the first byte lowest.
    for (std::uint32_t i = 0; i < size; ++i) pixel |= std::uint32_t{bytes[i]} << (8 * i);
    // No alpha mask means 255, which lets ComposedLuma skip blending with the background.
    const std::uint32_t alpha = fields.alpha.Present() ? fields.alpha.Value(pixel) : 255;
    row[x] =
        ComposedLuma(fields.red.Value(pixel), fields.green.Value(pixel), fields.blue.Value(pixel), alpha, background);
  }
}

LumaResult DecodeRows(const ByteReader& reader, std::span<const std::uint8_t> bytes, const bmp::BitmapHeader& header,
                      const Layout& layout, const std::optional<BitFields>& fields, const IntakeOptions& options) {
  const std::uint64_t stride = header.Stride();
  // Checked before multiplying, so stride * height cannot wrap to a small value that Holds would
  // accept.
  if (layout.height != 0 && stride > std::numeric_limits<std::uint64_t>::max() / layout.height) {
    return Damaged("a BMP file that ends inside its pixel rows");
  }
  if (!reader.Holds(layout.pixelOffset, stride * layout.height))
    return Damaged("a BMP file that ends inside its pixel rows");
  // Every row is written in full below, so the fill of 255 never shows.
  auto result = NewLumaPlane(layout.width, layout.height, 255, options.mostPixels);
  if (!result.image) return result;
  const auto palette = PaletteLuma(reader, header);
  for (std::uint64_t fileRow = 0; fileRow < layout.height; ++fileRow) {
    const std::uint8_t* source = bytes.data() + layout.pixelOffset + fileRow * stride;
    std::uint8_t* row = result.image->luma.data() + std::size_t{TargetRow(layout, fileRow)} * layout.width;
    // Masks decide first; without them 24-bit rows are direct colour, and every other depth that
    // reaches here is indexed (1, 2, 4 or 8 bits).
    if (fields) {
      BitFieldRow(source, layout.width, layout.bitCount, *fields, options.background, row);
    } else if (layout.bitCount == kThreeBytePixel) {
      ThreeByteRow(source, layout.width, row);
    } else {
      IndexedRow(source, layout.width, layout.bitCount, palette, row);
    }
  }
  return result;
}

// Run-length rows. Pixels that the runs skip (with a delta or an early end
// of line) are left transparent, as browsers show them.
class RunLengthReader {
 public:
  // The reader walks at_ through the file, with x_ and row_ counting in file order; TargetRow maps
  // a row to the plane only when a pixel is put.
  RunLengthReader(const ByteReader& reader, const Layout& layout, const std::array<std::uint8_t, kMostIndices>& palette,
                  LumaImage& image)
      : reader_(reader), layout_(layout), palette_(palette), image_(image), at_(layout.pixelOffset) {}

  // False when the data ends before the end-of-bitmap escape or the last row.
  bool Read(bool fourBit) {
    // The loop also ends with success when end-of-line or delta escapes carry row_ to the height
    // without an end-of-bitmap escape.
    while (row_ < layout_.height) {
      const auto count = reader_.U8(at_);
      const auto value = reader_.U8(at_ + 1);
      if (!count || !value) return false;
      at_ += 2;
      if (*count != kRleEscape) {
        // A non-zero count repeats value; at 4 bits it alternates between the high and low nibble,
        // so count 3 with 0x12 puts indices 1, 2, 1.
        for (std::uint32_t i = 0; i < *count; ++i) Put(fourBit ? Nibble(*value, i) : *value);
      } else if (*value == kRleEndOfLine) {
        x_ = 0;
        ++row_;
      } else if (*value == kRleEndOfBitmap) {
        return true;
      } else if (*value == kRleDelta) {
        const auto dx = reader_.U8(at_);
        const auto dy = reader_.U8(at_ + 1);
        if (!dx || !dy) return false;
        at_ += 2;
        x_ += *dx;
        row_ += *dy;
      } else if (!Absolute(*value, fourBit)) {
        return false;
      }
    }
    return true;
  }

 private:
  static std::uint8_t Nibble(std::uint8_t pair, std::uint32_t i) {
    return static_cast<std::uint8_t>(i % 2 == 0 ? pair >> 4 : pair & 0x0F);
  }

  // A run of literal indices, padded to an even number of bytes.
  bool Absolute(std::uint32_t count, bool fourBit) {
    // At 4 bits two indices share a byte: count 5 takes 3 data bytes and then one pad byte to
    // reach 4; at 8 bits, count 3 also moves at_ by 4.
    const std::uint64_t dataBytes = fourBit ? (count + 1) / 2 : count;
    // Only the data bytes are checked here, not the pad byte.
    if (!reader_.Holds(at_, dataBytes)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint8_t byte = *reader_.U8(at_ + (fourBit ? i / 2 : i));
      Put(fourBit ? Nibble(byte, i) : byte);
    }
    at_ += dataBytes + dataBytes % 2;
    return true;
  }

  void Put(std::uint8_t index) {
    // Pixels past the width or height are dropped, though x_ still advances, so overlong runs and
    // deltas are clipped rather than refused.
    if (x_ < layout_.width && row_ < layout_.height) {
      image_.luma[std::size_t{TargetRow(layout_, row_)} * layout_.width + x_] = palette_[index];
    }
    ++x_;
  }

  const ByteReader& reader_;
  const Layout& layout_;
  const std::array<std::uint8_t, kMostIndices>& palette_;
  LumaImage& image_;
  std::uint64_t at_;
  std::uint64_t x_ = 0;
  std::uint64_t row_ = 0;
};

LumaResult DecodeRunLength(const ByteReader& reader, const bmp::BitmapHeader& header, const Layout& layout,
                           const IntakeOptions& options) {
  // Skipped pixels keep this fill, the background's luma.
  auto result = NewLumaPlane(layout.width, layout.height, Luma(options.background), options.mostPixels);
  if (!result.image) return result;
  const auto palette = PaletteLuma(reader, header);
  RunLengthReader runs(reader, layout, palette, *result.image);
  // RLE4 reads its runs nibble by nibble and RLE8 byte by byte.
  if (!runs.Read(header.compression == kCompressionRle4)) return Damaged("a BMP file that ends inside its pixel rows");
  return result;
}

bool IsIndexedDepth(std::uint16_t bitCount) { return bitCount == 1 || bitCount == 2 || bitCount == 4 || bitCount == 8; }

// A size of 40 means the masks follow the header; the other sizes hold them as fields.
bool MasksHaveAPlace(std::uint32_t headerSize) {
  return headerSize == kWindowsInfoHeaderSize || headerSize == kMasksInHeaderSize ||
         headerSize == kAlphaMaskInHeaderSize || headerSize == bmp::kV4HeaderSize || headerSize == bmp::kV5HeaderSize;
}

std::string DepthText(std::uint16_t bitCount) { return std::to_string(bitCount) + " bits per pixel"; }

LumaResult DecodeByCompression(const ByteReader& reader, std::span<const std::uint8_t> bytes,
                               const bmp::BitmapHeader& header, const Layout& layout, const IntakeOptions& options) {
  const std::uint16_t depth = header.bitCount;
  switch (header.compression) {
    case bmp::kCompressionNone:
      // Uncompressed indexed and 24-bit rows are read as they are, while 16- and 32-bit rows go
      // through the default masks.
      if (IsIndexedDepth(depth) || depth == kThreeBytePixel) {
        return DecodeRows(reader, bytes, header, layout, std::nullopt, options);
      }
      if (depth == kTwoBytePixel || depth == kFourBytePixel) {
        return DecodeRows(reader, bytes, header, layout, DefaultBitFields(depth), options);
      }
      return Damaged("a BMP file of " + DepthText(depth));
    case kCompressionRle8:
    case kCompressionRle4: {
      // Each run-length method fits one depth only: 8 bits for RLE8 and 4 bits for RLE4.
      const std::uint16_t expected = header.compression == kCompressionRle8 ? 8 : 4;
      if (depth != expected) {
        return Damaged("a BMP file with " + std::to_string(expected) + "-bit run-length compression at " +
                       DepthText(depth));
      }
      return DecodeRunLength(reader, header, layout, options);
    }
    case kCompressionBitFields:
    case kCompressionAlphaBitFields: {
      if (depth != kTwoBytePixel && depth != kFourBytePixel) {
        return Damaged("a BMP file with bit fields at " + DepthText(depth));
      }
      if (!MasksHaveAPlace(header.size)) {
        return Damaged("a BMP file with bit fields in a header of " + std::to_string(header.size) + " bytes");
      }
      const auto fields = ReadBitFields(reader, header);
      if (!fields) return Damaged("a BMP file that ends inside its bit masks");
      return DecodeRows(reader, bytes, header, layout, fields, options);
    }
    default:
      return Damaged("a BMP file compressed with method " + std::to_string(header.compression) +
                     ", which is not read here");
  }
}

}  // namespace

LumaResult DecodeBmp(std::span<const std::uint8_t> bytes, const IntakeOptions& options) {
  const ByteReader reader(bytes);
  const auto read = bmp::ReadBitmapHeader(reader);
  if (!read.header) return Damaged("a damaged BMP file (" + read.problem + ")");
  const bmp::BitmapHeader& header = *read.header;
  // Only the sign of the height carries meaning here, as top-down order; a negative width is
  // refused.
  if (header.width < 0) return Damaged("a BMP file with a negative width");
  // The one height whose magnitude is no 32-bit value.
  if (header.height == std::numeric_limits<std::int32_t>::min())
    return Damaged("a BMP file whose height is out of range");
  Layout layout;
  layout.width = static_cast<std::uint32_t>(header.width);
  // Negating stays in range now that the minimum is excluded; a height of -100 gives 100 top-down
  // rows.
  layout.height = static_cast<std::uint32_t>(header.height < 0 ? -header.height : header.height);
  layout.topDown = header.height < 0;
  layout.pixelOffset = header.pixelOffset;
  layout.bitCount = header.bitCount;
  // The size limit is checked before any row is read or any plane is made.
  if (auto problem = SizeProblem(layout.width, layout.height, options.mostPixels); !problem.empty()) {
    return LumaFailure(IntakeFailure::TooLarge, std::move(problem));
  }
  return DecodeByCompression(reader, bytes, header, layout, options);
}

}  // namespace strixel::intake

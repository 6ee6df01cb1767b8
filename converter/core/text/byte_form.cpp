/*
 * Turns the rows of a one-bit picture into the bytes of a ByteForm and hands them to a ByteVisitor
 * unit by unit. BitMeaning maps each stored bit to black as 1 or white as 1 from the picture's two
 * colours. The row layout then keeps or reverses each row byte, while the column layouts gather
 * eight rows into a 64-bit word and transpose it with RowBytesToColumnBytes. Rows and bands are
 * read in slices and may cover only a UnitRange, whereas the column order collects every band's
 * bytes first and then hands them out column by column. A visitor's false stops any path at once.
 */
#include "byte_form.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <new>
#include <vector>

#include "column_bytes.h"
#include "memory.h"
#include "source_picture.h"

namespace strixel {
namespace {

// Source bytes held at once: enough for long reads, small enough for the
// processor's cache, and few pages to fault in.
constexpr std::uint64_t kMostRowBytesAtOnce = std::uint64_t{128} << 10;
constexpr std::uint64_t kAllBits = ~std::uint64_t{0};

// Black is decided once per colour-table index: what a stored bit means.
struct BitMeaning {
  std::uint64_t flip = 0;
  std::uint64_t keep = 0;
  std::uint64_t force = 0;

  // Only 0 black: flip and keep, so a stored 0x0F becomes 0xF0. Only 1 black: bits pass as stored.
  // Both black: force sets every bit. Neither: all three masks are 0, so every pixel is white.
  // Inverting gives the opposite answer in each case.
  static BitMeaning For(const SourcePicture& picture, bool invert) {
    const bool zeroIsBlack = picture.colours[0] == SourcePicture::kBlack;
    const bool oneIsBlack = picture.colours[1] == SourcePicture::kBlack;
    BitMeaning meaning{zeroIsBlack && !oneIsBlack ? kAllBits : 0, zeroIsBlack != oneIsBlack ? kAllBits : 0,
                       zeroIsBlack && oneIsBlack ? kAllBits : 0};
    // White as 1 is the same rule with the answer turned round.
    if (invert) {
      meaning.flip = ~meaning.flip & meaning.keep;
      meaning.force = ~meaning.force & ~meaning.keep;
    }
    return meaning;
  }
  std::uint64_t SetBitsOf(std::uint64_t bits) const { return ((bits ^ flip) & keep) | force; }
};

// Bit b of each index moves to bit 7 - b, so 0x01 becomes 0x80 and 0x03 becomes 0xC0.
constexpr std::array<std::uint8_t, 256> MakeReversedBits() {
  std::array<std::uint8_t, 256> table{};
  for (unsigned value = 0; value < table.size(); ++value) {
    unsigned reversed = 0;
    for (unsigned bit = 0; bit < 8; ++bit) reversed |= (value >> bit & 1u) << (7 - bit);
    table[value] = static_cast<std::uint8_t>(reversed);
  }
  return table;
}
constexpr std::array<std::uint8_t, 256> kReversedBits = MakeReversedBits();

std::uint64_t RowBytesFor(std::uint32_t width) { return (std::uint64_t{width} + kPixelsPerByte - 1) / kPixelsPerByte; }

// The same for a count of pixels that may be as large as the type holds.
std::uint64_t RowBytesFor64(std::uint64_t pixels) { return pixels / kPixelsPerByte + (pixels % kPixelsPerByte != 0); }

// Byte j of the stored word is column j, whatever the machine's byte order.
void StoreColumns(std::uint8_t* out, std::uint64_t columns) {
  // RowBytesToColumnBytes puts column j in bits 8j to 8j + 7, which a big-endian machine stores
  // last, so they are swapped to come first.
  if constexpr (std::endian::native == std::endian::big) columns = __builtin_bswap64(columns);
  std::memcpy(out, &columns, sizeof columns);
}

// One band of 8 rows at a time, each in slices of columns when its rows are
// too wide to hold whole.
class BandProducer {
 public:
  // A slice holds at most 16384 source bytes of each of the 8 rows, 128 KiB in all, and at least
  // one byte.
  BandProducer(const SourcePicture& picture, const PixelRows& rows, const ByteForm& form)
      : picture_(picture),
        rows_(rows),
        meaning_(BitMeaning::For(picture, form.invert)),
        msbFirst_(form.msbFirst),
        rowBytes_(RowBytesFor(picture.width)),
        sliceBytes_(std::min(rowBytes_, std::max<std::uint64_t>(1, kMostRowBytesAtOnce / kRowsPerBand))) {}

  // Only whole bands: a height of 20 gives 2 bands, and rows 16 to 19 fall in none.
  ProduceResult Run(ByteVisitor& visitor) { return Run({0, picture_.height / kRowsPerBand}, visitor); }

  // A column is a byte of a band, so its source bytes start at firstByte / 8.
  ProduceResult Run(const UnitRange& range, ByteVisitor& visitor) {
    // The range counts columns, 8 to a source byte, and the end is clamped to the row. With a
    // width of 20, columns [8, 20) read source bytes 1 and 2.
    const std::uint64_t firstSourceByte = range.firstByte / kPixelsPerByte;
    const std::uint64_t endSourceByte = std::min(rowBytes_, RowBytesFor64(range.endByte));
    if (range.firstUnit < range.endUnit && firstSourceByte < endSourceByte && !Reserve()) {
      return ProduceResult::NoMemory;
    }
    for (std::uint64_t band = range.firstUnit; band < range.endUnit; ++band) {
      // A band is begun only by the range holding its first column and ended only by one reaching
      // its last, so split ranges make one unit.
      if (firstSourceByte == 0 && !visitor.BeginUnit(band)) return ProduceResult::Stopped;
      for (std::uint64_t sliceStart = firstSourceByte; sliceStart < endSourceByte; sliceStart += sliceBytes_) {
        const ProduceResult result = Slice(static_cast<std::uint32_t>(band), sliceStart,
                                           std::min(sliceBytes_, endSourceByte - sliceStart), visitor);
        if (result != ProduceResult::Produced) return result;
      }
      if (endSourceByte == rowBytes_ && !visitor.EndUnit()) return ProduceResult::Stopped;
    }
    return ProduceResult::Produced;
  }

 private:
  // Room for the last 8-byte store of a slice's columns.
  bool Reserve() {
    columns_ = TryAllocate(sliceBytes_ * kPixelsPerByte + sizeof(std::uint64_t));
    return columns_ != nullptr;
  }

  ProduceResult Slice(std::uint32_t band, std::uint64_t sliceStart, std::uint64_t sliceLength, ByteVisitor& visitor) {
    const std::uint32_t top = band * kRowsPerBand;
    const auto block = rows_.Rows(top, kRowsPerBand, sliceStart, sliceLength);
    if (!block) return ProduceResult::SourceUnreadable;
    // With the top pixel in bit 7 the rows go into the transposition upside down.
    const std::uint8_t* rows[kRowsPerBand];
    // With msbFirst, word byte k holds band row 7 - k, so after transposition the top pixel lands
    // in bit 7 rather than bit 0.
    for (std::uint32_t k = 0; k < kRowsPerBand; ++k) rows[k] = block->Row(top + (msbFirst_ ? kRowsPerBand - 1 - k : k));
    std::uint8_t* out = columns_.get();
    for (std::uint64_t index = 0; index < sliceLength; ++index) {
      std::uint64_t bits = 0;
      for (std::uint32_t k = 0; k < kRowsPerBand; ++k) bits |= std::uint64_t{rows[k][index]} << (8 * k);
      StoreColumns(out + index * kPixelsPerByte, RowBytesToColumnBytes(meaning_.SetBitsOf(bits)));
    }
    const std::uint64_t firstColumn = sliceStart * kPixelsPerByte;
    // The last slice may reach padding bits of the row's last byte. Their columns are written but
    // not passed on: a width of 20 makes 24 columns and passes 20.
    const std::uint64_t count = std::min<std::uint64_t>(picture_.width - firstColumn, sliceLength * kPixelsPerByte);
    return visitor.Bytes(out, count) ? ProduceResult::Produced : ProduceResult::Stopped;
  }

  const SourcePicture& picture_;
  const PixelRows& rows_;
  const BitMeaning meaning_;
  const bool msbFirst_;
  const std::uint64_t rowBytes_;
  const std::uint64_t sliceBytes_;
  std::unique_ptr<std::uint8_t[]> columns_;
};

// Keeps every byte it is given.
class ByteCollector : public ByteVisitor {
 public:
  explicit ByteCollector(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  bool BeginUnit(std::uint64_t) override { return true; }
  bool Bytes(const std::uint8_t* bytes, std::uint64_t count) override {
    bytes_.insert(bytes_.end(), bytes, bytes + count);
    return true;
  }
  bool EndUnit() override { return true; }

 private:
  std::vector<std::uint8_t>& bytes_;
};

// Collects bands × width bytes band after band. It then hands on each column x as one unit made of
// bandBytes[band × width + x] for every band.
ProduceResult ProduceColumns(const SourcePicture& picture, const ByteForm& form, ByteVisitor& visitor) {
  // No column, no unit: the bands of a picture no pixel wide need no reading.
  if (picture.width == 0) return ProduceResult::Produced;
  const std::uint64_t bands = picture.height / kRowsPerBand;
  std::vector<std::uint8_t> bandBytes;
  std::vector<std::uint8_t> column;
  try {
    // reserve reports an impossible size by throwing, so the throw becomes NoMemory here.
    bandBytes.reserve(static_cast<std::size_t>(bands * picture.width));
  } catch (const std::exception&) {
    return ProduceResult::NoMemory;
  }
  if (!TryResize(column, bands)) return ProduceResult::NoMemory;
  ByteCollector collector(bandBytes);
  const ProduceResult collected = BandProducer(picture, *picture.rows, form).Run(collector);
  if (collected != ProduceResult::Produced) return collected;
  for (std::uint64_t x = 0; x < picture.width; ++x) {
    for (std::uint64_t band = 0; band < bands; ++band) column[band] = bandBytes[band * picture.width + x];
    if (!visitor.BeginUnit(x) || !visitor.Bytes(column.data(), bands) || !visitor.EndUnit()) {
      return ProduceResult::Stopped;
    }
  }
  return ProduceResult::Produced;
}

// One unit per row, read in slices of at most 128 KiB. Since the source keeps the leftmost pixel
// in the top bit, each byte is reversed unless msbFirst.
ProduceResult ProduceRows(const SourcePicture& picture, const PixelRows& rows, const ByteForm& form,
                          const UnitRange& range, ByteVisitor& visitor) {
  const BitMeaning meaning = BitMeaning::For(picture, form.invert);
  const std::uint64_t rowBytes = RowBytesFor(picture.width);
  const std::uint64_t firstByte = std::min(range.firstByte, rowBytes);
  const std::uint64_t endByte = std::min(range.endByte, rowBytes);
  const std::uint64_t sliceBytes = std::min(rowBytes, kMostRowBytesAtOnce);
  // For a width of 10, 2 pixels stand in the last byte: the mask is 0xFF00 >> 2 & 0xFF = 0xC0 with
  // msbFirst, else (1 << 2) - 1 = 0x03.
  const unsigned lastPixels = picture.width % kPixelsPerByte;
  // The bits of the last byte that hold pixels; the rest stay 0.
  const auto lastMask = static_cast<std::uint8_t>(lastPixels == 0 ? 0xFF
                                                  : form.msbFirst ? 0xFF00u >> lastPixels & 0xFF
                                                                  : (1u << lastPixels) - 1);
  const bool anyBytes = range.firstUnit < range.endUnit && firstByte < endByte;
  const auto out = anyBytes ? TryAllocate(sliceBytes) : nullptr;
  if (anyBytes && out == nullptr) return ProduceResult::NoMemory;
  for (std::uint64_t unit = range.firstUnit; unit < range.endUnit; ++unit) {
    const auto y = static_cast<std::uint32_t>(unit);
    if (firstByte == 0 && !visitor.BeginUnit(y)) return ProduceResult::Stopped;
    for (std::uint64_t sliceStart = firstByte; sliceStart < endByte; sliceStart += sliceBytes) {
      const std::uint64_t sliceLength = std::min(sliceBytes, endByte - sliceStart);
      const auto block = rows.Rows(y, 1, sliceStart, sliceLength);
      if (!block) return ProduceResult::SourceUnreadable;
      const std::uint8_t* row = block->Row(y);
      for (std::uint64_t index = 0; index < sliceLength; ++index) {
        auto value = static_cast<std::uint8_t>(meaning.SetBitsOf(row[index]));
        if (!form.msbFirst) value = kReversedBits[value];
        out[index] = value;
      }
      // Masked after the meaning, whose flip or force may have set padding bits; only the slice
      // reaching the row's end holds that byte.
      if (sliceStart + sliceLength == rowBytes) out[sliceLength - 1] &= lastMask;
      if (!visitor.Bytes(out.get(), sliceLength)) return ProduceResult::Stopped;
    }
    if (endByte == rowBytes && !visitor.EndUnit()) return ProduceResult::Stopped;
  }
  return ProduceResult::Produced;
}

}  // namespace

// A 20 × 20 picture is 20 row units of 3 bytes, 2 band units of 20 bytes, or in the column order
// 20 column units of 2 bytes.
UnitShape ShapeOf(const ByteForm& form, std::uint32_t width, std::uint32_t height) {
  const std::uint64_t bands = height / kRowsPerBand;
  if (form.layout == ByteLayout::Rows) return {height, RowBytesFor(width)};
  if (form.columnOrder) return {width, bands};
  return {bands, width};
}

// A throw, such as the vector failing to grow, ends in nothing, as does any result but Produced.
std::optional<std::vector<std::uint8_t>> BytesOf(const SourcePicture& picture, const ByteForm& form) {
  std::vector<std::uint8_t> bytes;
  ByteCollector collector(bytes);
  try {
    if (ProduceBytes(picture, form, collector) != ProduceResult::Produced) return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return bytes;
}

// The row layout has no column order, so this gives 8 column forms and 4 row forms, 12 in all.
std::vector<ByteForm> EveryByteForm() {
  std::vector<ByteForm> forms;
  for (const auto layout : {ByteLayout::Columns, ByteLayout::Rows}) {
    for (const bool columnOrder : {false, true}) {
      if (columnOrder && layout == ByteLayout::Rows) continue;
      for (const bool msbFirst : {false, true}) {
        for (const bool invert : {false, true}) forms.push_back({layout, columnOrder, msbFirst, invert});
      }
    }
  }
  return forms;
}

ProduceResult ProduceBytes(const SourcePicture& picture, const ByteForm& form, ByteVisitor& visitor) {
  // The column order cannot be split into ranges. Every other form gets one range over all units
  // and, through the default endByte, all their bytes.
  if (form.columnOrder && form.layout == ByteLayout::Columns) return ProduceColumns(picture, form, visitor);
  return ProduceUnits(picture, *picture.rows, form, {0, ShapeOf(form, picture.width, picture.height).units}, visitor);
}

ProduceResult ProduceUnits(const SourcePicture& picture, const PixelRows& rows, const ByteForm& form,
                           const UnitRange& range, ByteVisitor& visitor) {
  if (form.layout == ByteLayout::Rows) return ProduceRows(picture, rows, form, range, visitor);
  return BandProducer(picture, rows, form).Run(range, visitor);
}

}  // namespace strixel

/*
 * Reads the bitmap file header and the information header through a ByteReader, telling the
 * 12-byte core layout from the wider ones by the header's size field alone. ReadBitmapHeader
 * checks, in order, the signature, the pixel offset and size, a known size, and that the header is
 * inside the file. It then reads the fields with the matching reader and checks the plane count
 * and that the colour table is inside the file. The BitmapHeader methods derive the colour count,
 * row stride and table entries from those fields.
 */
#include "bmp_format.h"

namespace strixel::bmp {
namespace {

// The one place that tells header versions apart.
std::optional<HeaderKind> HeaderKindFromSize(std::uint32_t size) {
  if (size == kCoreHeaderSize) return HeaderKind::Core;
  // Any size from 16 to 64 inclusive, and 108 or 124, uses the same reader: a 40-byte header is
  // Info, while 100 bytes gives nullopt.
  if (size >= kOs2MinHeaderSize && size <= kOs2MaxHeaderSize) return HeaderKind::Info;
  if (size == kV4HeaderSize || size == kV5HeaderSize) return HeaderKind::Info;
  return std::nullopt;
}

// The core fields are unsigned 16-bit, so a core picture's height is never negative and its rows
// are always bottom-up.
BitmapHeader ReadCoreHeader(const ByteReader& reader) {
  const auto at = [](std::uint64_t field) { return kInfoHeaderStart + field; };
  BitmapHeader header;
  header.kind = HeaderKind::Core;
  header.size = kCoreHeaderSize;
  header.width = reader.U16(at(kCoreWidthField)).value_or(0);
  header.height = reader.U16(at(kCoreHeightField)).value_or(0);
  header.planes = reader.U16(at(kCorePlanesField)).value_or(0);
  header.bitCount = reader.U16(at(kCoreBitCountField)).value_or(0);
  return header;
}

// Fields past the end of a short OS/2 header read as zero, their default.
BitmapHeader ReadInfoHeader(const ByteReader& reader, std::uint32_t size) {
  // A field that does not fit wholly inside `size` reads as 0: with a 16-byte header, planes (12
  // to 14) and bit count (14 to 16) are read, but compression (16 to 20) is 0.
  const auto field32 = [&](std::uint64_t field) -> std::uint32_t {
    if (field + 4 > size) return 0;
    return reader.U32(kInfoHeaderStart + field).value_or(0);
  };
  const auto field16 = [&](std::uint64_t field) -> std::uint16_t {
    if (field + 2 > size) return 0;
    return reader.U16(kInfoHeaderStart + field).value_or(0);
  };
  BitmapHeader header;
  header.kind = HeaderKind::Info;
  header.size = size;
  // Casting through int32 keeps the sign of a stored height, so 0xFFFFFF9C becomes -100 rather
  // than a large positive 64-bit value.
  header.width = static_cast<std::int32_t>(field32(kWidthField));
  header.height = static_cast<std::int32_t>(field32(kHeightField));
  header.planes = field16(kPlanesField);
  header.bitCount = field16(kBitCountField);
  header.compression = field32(kCompressionField);
  header.coloursUsed = field32(kColoursUsedField);
  return header;
}

HeaderRead Problem(std::string problem) { return {std::nullopt, std::move(problem)}; }

}  // namespace

std::uint64_t BitmapHeader::ColourCount() const {
  // Depths 1 to 8 have a full table of 2^bitCount entries, and larger depths none. Core headers
  // ignore coloursUsed: one bit with coloursUsed 0 gives 2 entries, while 24 bits gives 0.
  const bool fullTable = bitCount >= 1 && bitCount <= kMostBitsWithFullTable;
  const std::uint64_t fullCount = fullTable ? std::uint64_t{1} << bitCount : 0;
  if (kind == HeaderKind::Core) return fullCount;
  return coloursUsed != 0 ? coloursUsed : fullCount;
}

std::uint64_t BitmapHeader::Stride() const {
  // A negative width counts as 0. At one bit per pixel, width 33 is 33 bits, which rounds up to 8
  // bytes.
  const auto bits = static_cast<std::uint64_t>(width < 0 ? 0 : width) * bitCount;
  return (bits + kRowAlignmentBits - 1) / kRowAlignmentBits * kRowAlignmentBytes;
}

std::uint32_t BitmapHeader::Colour(const ByteReader& reader, std::uint64_t index) const {
  if (index >= ColourCount()) return 0;
  // The table starts right after the information header: entry 1 behind a 40-byte header is at 54
  // + 4 = 58.
  const std::uint64_t offset = End() + index * ColourEntrySize();
  const std::uint32_t blue = reader.U8(offset).value_or(0);
  const std::uint32_t green = reader.U8(offset + 1).value_or(0);
  const std::uint32_t red = reader.U8(offset + 2).value_or(0);
  // Entries are stored blue, green, red, and a byte missing from the reader reads as 0.
  return red << 16 | green << 8 | blue;
}

HeaderRead ReadBitmapHeader(const ByteReader& reader) {
  // A missing word is nullopt and compares unequal to the signature, so files shorter than 2 bytes
  // are told apart here.
  if (reader.U16(0) != kSignature) {
    return Problem(reader.Size() < 2 ? "the file ends inside its headers" : "the file does not start with \"BM\"");
  }
  const auto pixelOffset = reader.U32(kPixelOffsetField);
  const auto size = reader.U32(kInfoHeaderStart);
  if (!pixelOffset || !size) return Problem("the file ends inside its headers");
  const auto kind = HeaderKindFromSize(*size);
  if (!kind) return Problem("the information header has " + std::to_string(*size) + " bytes, a size no bitmap has");
  // Holds answers for the whole file's extent, so a header cut short by the end of the file is
  // refused before its fields are read.
  if (!reader.Holds(kInfoHeaderStart, *size)) return Problem("the file ends inside its headers");
  BitmapHeader header = *kind == HeaderKind::Core ? ReadCoreHeader(reader) : ReadInfoHeader(reader, *size);
  header.pixelOffset = *pixelOffset;
  if (header.planes != kRequiredPlanes) {
    return Problem("the plane count is " + std::to_string(header.planes) + ", not 1");
  }
  // ColourTableBytes is 64-bit, so a huge coloursUsed times 4 cannot wrap and is simply refused
  // here.
  if (!reader.Holds(header.End(), header.ColourTableBytes())) {
    return Problem("the colour table runs past the end of the file");
  }
  return {header, {}};
}

}  // namespace strixel::bmp

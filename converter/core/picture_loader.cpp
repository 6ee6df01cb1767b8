#include "picture_loader.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "byte_reader.h"
#include "file_system.h"
#include "path_rules.h"

namespace strixel {
namespace {

// A short history of the bitmap file, as far as this reader cares.
//
// Every file starts with the same 14-byte file header: "BM", the file size,
// two reserved words and the offset of the pixel rows. Then comes the
// information header, whose first four bytes give its own size, and the size
// is all there is to tell its version by:
//
// - 12 bytes, the OS/2 1.x and Windows 2.x core header: 16-bit unsigned width
//   and height (so always bottom-up), planes, bit count, no compression, and
//   colour entries of three bytes (blue, green, red).
// - 16 to 64 bytes, OS/2 2.x: the core fields widened to 32 bits and then as
//   many of the later fields as the size leaves room for. Windows 3.x's
//   40-byte header has the same first 40 bytes, and the 52 and 56-byte
//   variants only add colour masks behind them, so one reader serves the lot.
// - 108 and 124 bytes, Windows 95 and 98: the 40-byte header followed by
//   masks, colour spaces and profiles that a one-bit picture does not use.
//
// All but the core header use four-byte colour entries (blue, green, red, and
// a byte that is not read). A negative height means the rows are stored top
// to bottom; the width is never negative.
namespace bmp {
constexpr std::uint16_t kSignature = 0x4D42;  // "BM", read little-endian
constexpr std::uint64_t kPixelOffsetField = 10;
constexpr std::uint64_t kInfoHeaderStart = 14;

constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kOs2MinHeaderSize = 16;
constexpr std::uint32_t kOs2MaxHeaderSize = 64;
constexpr std::uint32_t kV4HeaderSize = 108;
constexpr std::uint32_t kV5HeaderSize = 124;

// Field offsets from the start of the information header.
constexpr std::uint64_t kCoreWidthField = 4;
constexpr std::uint64_t kCoreHeightField = 6;
constexpr std::uint64_t kCorePlanesField = 8;
constexpr std::uint64_t kCoreBitCountField = 10;
constexpr std::uint64_t kWidthField = 4;
constexpr std::uint64_t kHeightField = 8;
constexpr std::uint64_t kPlanesField = 12;
constexpr std::uint64_t kBitCountField = 14;
constexpr std::uint64_t kCompressionField = 16;
constexpr std::uint64_t kColoursUsedField = 32;

constexpr std::uint32_t kCoreColourEntrySize = 3;
constexpr std::uint32_t kColourEntrySize = 4;

constexpr std::uint16_t kRequiredPlanes = 1;
constexpr std::uint16_t kOneBitPerPixel = 1;
constexpr std::uint16_t kMostBitsWithFullTable = 8;
constexpr std::uint32_t kCompressionNone = 0;
constexpr std::uint64_t kRowAlignmentBits = 32;
constexpr std::uint64_t kRowAlignmentBytes = 4;
}  // namespace bmp

namespace ico {
constexpr std::uint64_t kTypeField = 2;
constexpr std::uint64_t kCountField = 4;
constexpr std::uint64_t kDirectoryStart = 6;
constexpr std::uint64_t kDirectoryEntrySize = 16;
constexpr std::uint16_t kIconType = 1;
}  // namespace ico

namespace wmf {
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::uint64_t kPlaceableHeaderSize = 22;
constexpr std::uint64_t kHeaderSizeField = 2;
constexpr std::uint64_t kVersionField = 4;
constexpr std::uint64_t kStandardHeaderBytes = 18;
constexpr std::uint16_t kMemoryType = 1;
constexpr std::uint16_t kDiskType = 2;
constexpr std::uint16_t kHeaderSizeInWords = 9;
constexpr std::uint16_t kVersion1 = 0x0100;
constexpr std::uint16_t kVersion3 = 0x0300;
}  // namespace wmf

namespace emf {
constexpr std::uint32_t kHeaderRecordType = 1;
constexpr std::uint64_t kSignatureField = 40;
constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
}  // namespace emf

enum class HeaderKind { Core, Info };

// The one place that tells header versions apart.
std::optional<HeaderKind> HeaderKindFromSize(std::uint32_t size) {
  if (size == bmp::kCoreHeaderSize) return HeaderKind::Core;
  if (size >= bmp::kOs2MinHeaderSize && size <= bmp::kOs2MaxHeaderSize) return HeaderKind::Info;
  if (size == bmp::kV4HeaderSize || size == bmp::kV5HeaderSize) return HeaderKind::Info;
  return std::nullopt;
}

struct BitmapHeader {
  HeaderKind kind = HeaderKind::Info;
  std::uint32_t size = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint16_t planes = 0;
  std::uint16_t bitCount = 0;
  std::uint32_t compression = bmp::kCompressionNone;
  std::uint32_t coloursUsed = 0;

  std::uint64_t End() const { return bmp::kInfoHeaderStart + size; }
  std::uint32_t ColourEntrySize() const {
    return kind == HeaderKind::Core ? bmp::kCoreColourEntrySize : bmp::kColourEntrySize;
  }
};

BitmapHeader ReadCoreHeader(const ByteReader& reader) {
  const auto at = [](std::uint64_t field) { return bmp::kInfoHeaderStart + field; };
  BitmapHeader header;
  header.kind = HeaderKind::Core;
  header.size = bmp::kCoreHeaderSize;
  header.width = reader.U16(at(bmp::kCoreWidthField)).value_or(0);
  header.height = reader.U16(at(bmp::kCoreHeightField)).value_or(0);
  header.planes = reader.U16(at(bmp::kCorePlanesField)).value_or(0);
  header.bitCount = reader.U16(at(bmp::kCoreBitCountField)).value_or(0);
  return header;
}

// Fields past the end of a short OS/2 header read as zero, their default.
BitmapHeader ReadInfoHeader(const ByteReader& reader, std::uint32_t size) {
  const auto field32 = [&](std::uint64_t field) -> std::uint32_t {
    if (field + 4 > size) return 0;
    return reader.U32(bmp::kInfoHeaderStart + field).value_or(0);
  };
  const auto field16 = [&](std::uint64_t field) -> std::uint16_t {
    if (field + 2 > size) return 0;
    return reader.U16(bmp::kInfoHeaderStart + field).value_or(0);
  };
  BitmapHeader header;
  header.kind = HeaderKind::Info;
  header.size = size;
  header.width = static_cast<std::int32_t>(field32(bmp::kWidthField));
  header.height = static_cast<std::int32_t>(field32(bmp::kHeightField));
  header.planes = field16(bmp::kPlanesField);
  header.bitCount = field16(bmp::kBitCountField);
  header.compression = field32(bmp::kCompressionField);
  header.coloursUsed = field32(bmp::kColoursUsedField);
  return header;
}

std::optional<BitmapHeader> ReadBitmapHeader(const ByteReader& reader) {
  const auto size = reader.U32(bmp::kInfoHeaderStart);
  if (!size) return std::nullopt;
  const auto kind = HeaderKindFromSize(*size);
  if (!kind || !reader.Holds(bmp::kInfoHeaderStart, *size)) return std::nullopt;
  return *kind == HeaderKind::Core ? ReadCoreHeader(reader) : ReadInfoHeader(reader, *size);
}

std::uint64_t DeclaredColourCount(const BitmapHeader& header) {
  const bool fullTable = header.bitCount >= 1 && header.bitCount <= bmp::kMostBitsWithFullTable;
  const std::uint64_t fullCount = fullTable ? std::uint64_t{1} << header.bitCount : 0;
  if (header.kind == HeaderKind::Core) return fullCount;
  return header.coloursUsed != 0 ? header.coloursUsed : fullCount;
}

std::uint32_t ReadColour(const ByteReader& reader, std::uint64_t offset) {
  const std::uint32_t blue = reader.U8(offset).value_or(0);
  const std::uint32_t green = reader.U8(offset + 1).value_or(0);
  const std::uint32_t red = reader.U8(offset + 2).value_or(0);
  return red << 16 | green << 8 | blue;
}

SourcePicture NotOneBit() { return SourcePicture{}; }

std::optional<SourcePicture> DecodeOneBitBitmap(const ByteReader& reader, const BitmapHeader& header,
                                                std::uint64_t pixelOffset) {
  if (header.compression != bmp::kCompressionNone) return std::nullopt;
  if (header.width < 0) return std::nullopt;
  // We can't negate INT32_MIN.
  if (header.height == std::numeric_limits<std::int32_t>::min()) return std::nullopt;

  const std::uint64_t colourCount = DeclaredColourCount(header);
  const std::uint64_t tableBytes = colourCount * header.ColourEntrySize();
  if (!reader.Holds(header.End(), tableBytes)) return std::nullopt;
  if (pixelOffset < header.End() + tableBytes) return std::nullopt;

  const auto width = static_cast<std::uint64_t>(header.width);
  const auto height = static_cast<std::uint64_t>(header.height < 0 ? -header.height : header.height);
  const std::uint64_t stride = (width + bmp::kRowAlignmentBits - 1) / bmp::kRowAlignmentBits * bmp::kRowAlignmentBytes;
  if (!reader.Holds(pixelOffset, stride * height)) return std::nullopt;

  SourcePicture picture;
  picture.oneBit = true;
  picture.width = static_cast<std::uint32_t>(width);
  picture.height = static_cast<std::uint32_t>(height);
  picture.pixelOffset = pixelOffset;
  picture.stride = stride;
  picture.bottomUp = header.height > 0;
  // An index that the table does not hold reads as black.
  for (std::uint64_t index = 0; index < std::min<std::uint64_t>(colourCount, 2); ++index) {
    picture.colours[index] = ReadColour(reader, header.End() + index * header.ColourEntrySize());
  }
  return picture;
}

std::optional<SourcePicture> DecodeBitmap(LargeBuffer bytes) {
  // An empty file is an empty bitmap, which is not a one-bit one.
  if (bytes.Size() == 0) return NotOneBit();
  const ByteReader reader({bytes.Data(), static_cast<std::size_t>(bytes.Size())});
  if (reader.U16(0) != bmp::kSignature) return std::nullopt;
  const auto pixelOffset = reader.U32(bmp::kPixelOffsetField);
  if (!pixelOffset) return std::nullopt;
  const auto header = ReadBitmapHeader(reader);
  if (!header || header->planes != bmp::kRequiredPlanes) return std::nullopt;

  if (header->bitCount != bmp::kOneBitPerPixel) {
    // Decided from the headers alone: the pixels of other depths are never read.
    const std::uint64_t tableBytes = DeclaredColourCount(*header) * header->ColourEntrySize();
    if (!reader.Holds(header->End(), tableBytes)) return std::nullopt;
    return NotOneBit();
  }
  auto picture = DecodeOneBitBitmap(reader, *header, *pixelOffset);
  if (picture) picture->file = std::move(bytes);
  return picture;
}

bool IsIcon(const ByteReader& reader) {
  const auto count = reader.U16(ico::kCountField);
  return reader.U16(0) == 0 && reader.U16(ico::kTypeField) == ico::kIconType && count && *count > 0 &&
         reader.Holds(ico::kDirectoryStart, *count * ico::kDirectoryEntrySize);
}

bool IsMetafile(const ByteReader& reader) {
  if (reader.U32(0) == wmf::kPlaceableKey) return reader.Holds(0, wmf::kPlaceableHeaderSize);
  const auto type = reader.U16(0);
  const auto version = reader.U16(wmf::kVersionField);
  return (type == wmf::kMemoryType || type == wmf::kDiskType) &&
         reader.U16(wmf::kHeaderSizeField) == wmf::kHeaderSizeInWords &&
         (version == wmf::kVersion1 || version == wmf::kVersion3) && reader.Holds(0, wmf::kStandardHeaderBytes);
}

bool IsEnhancedMetafile(const ByteReader& reader) {
  return reader.U32(0) == emf::kHeaderRecordType && reader.U32(emf::kSignatureField) == emf::kSignature;
}

// Icons and metafiles only need to be told apart from garbage: a real one
// stands for an empty bitmap, which is never a one-bit one.
std::optional<SourcePicture> DecodeOther(bool isReal) {
  if (!isReal) return std::nullopt;
  return NotOneBit();
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase) {
  return std::equal(text.begin(), text.end(), lowerCase.begin(), lowerCase.end(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b; });
}

}  // namespace

std::optional<PictureKind> PictureKindFromFileName(std::string_view path) {
  const std::string_view name = FileNamePart(path, kPathSeparators);
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view extension = name.substr(dot + 1);
  if (EqualsIgnoringCase(extension, "bmp")) return PictureKind::Bitmap;
  if (EqualsIgnoringCase(extension, "ico")) return PictureKind::Icon;
  if (EqualsIgnoringCase(extension, "wmf")) return PictureKind::Metafile;
  if (EqualsIgnoringCase(extension, "emf")) return PictureKind::EnhancedMetafile;
  return std::nullopt;
}

std::optional<SourcePicture> DecodePicture(PictureKind kind, LargeBuffer bytes) {
  const ByteReader reader({bytes.Data(), static_cast<std::size_t>(bytes.Size())});
  switch (kind) {
    case PictureKind::Bitmap: return DecodeBitmap(std::move(bytes));
    case PictureKind::Icon: return DecodeOther(IsIcon(reader));
    case PictureKind::Metafile: return DecodeOther(IsMetafile(reader));
    case PictureKind::EnhancedMetafile: return DecodeOther(IsEnhancedMetafile(reader));
  }
  return std::nullopt;
}

std::optional<SourcePicture> DecodePicture(PictureKind kind, std::span<const std::uint8_t> bytes) {
  LargeBuffer copy;
  if (!copy.Allocate(bytes.size())) return std::nullopt;
  if (!bytes.empty()) std::memcpy(copy.Data(), bytes.data(), bytes.size());
  return DecodePicture(kind, std::move(copy));
}

std::optional<SourcePicture> LoadPicture(const std::string& path) {
  const auto kind = PictureKindFromFileName(path);
  if (!kind) return std::nullopt;
  auto bytes = ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  return DecodePicture(*kind, std::move(*bytes));
}

}  // namespace strixel

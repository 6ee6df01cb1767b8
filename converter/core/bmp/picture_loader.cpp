#include "picture_loader.h"

#include <algorithm>
#include <limits>

#include "bmp_format.h"
#include "byte_reader.h"
#include "file_system.h"
#include "other_pictures.h"

namespace strixel {
namespace {

// What the headers tell: a picture that is no one-bit bitmap is complete
// with them; a one-bit one still needs its rows.
struct HeaderFacts {
  PictureLoad load;
  std::optional<RowLayout> rows;
};

HeaderFacts Failed(std::string problem) { return {{std::nullopt, std::move(problem)}, std::nullopt}; }

HeaderFacts NotOneBit(std::string description, std::uint64_t fileSize) {
  SourcePicture picture;
  picture.description = std::move(description);
  picture.fileSize = fileSize;
  return {{std::move(picture), {}}, std::nullopt};
}

HeaderFacts DecodeOneBitBitmap(const ByteReader& reader, const bmp::BitmapHeader& header) {
  if (header.compression != bmp::kCompressionNone) {
    return Failed("the rows are compressed (method " + std::to_string(header.compression) + ")");
  }
  if (header.width < 0) return Failed("the width is negative");
  // The height field is 32 bits wide and its absolute value is taken in 64;
  // only the one value whose absolute value is no 32-bit height is refused.
  if (header.height == std::numeric_limits<std::int32_t>::min()) return Failed("the height is out of range");
  if (header.pixelOffset < header.End() + header.ColourTableBytes()) {
    return Failed("the pixel rows start inside the headers or the colour table");
  }
  RowLayout rows;
  rows.width = static_cast<std::uint32_t>(header.width);
  rows.height = static_cast<std::uint32_t>(header.height < 0 ? -header.height : header.height);
  rows.pixelOffset = header.pixelOffset;
  rows.stride = header.Stride();
  rows.topDown = header.height < 0;
  if (!reader.Holds(rows.pixelOffset, rows.stride * rows.height)) {
    return Failed("the pixel rows run past the end of the file");
  }
  SourcePicture picture;
  picture.oneBit = true;
  picture.width = rows.width;
  picture.height = rows.height;
  picture.fileSize = reader.Size();
  // An index that the table does not hold reads as black.
  for (std::uint64_t index = 0; index < picture.colours.size(); ++index) {
    picture.colours[index] = header.Colour(reader, index);
  }
  return {{std::move(picture), {}}, rows};
}

HeaderFacts DecodeBitmap(const ByteReader& reader) {
  // An empty file is an empty bitmap, which is not a one-bit one.
  if (reader.Size() == 0) return NotOneBit("an empty file", 0);
  const auto read = bmp::ReadBitmapHeader(reader);
  if (!read.header) return Failed(read.problem);
  // Decided from the headers alone: the pixels of other depths are never read.
  if (read.header->bitCount != bmp::kOneBitPerPixel) {
    return NotOneBit("a bitmap of " + std::to_string(read.header->bitCount) + " bits per pixel", reader.Size());
  }
  return DecodeOneBitBitmap(reader, *read.header);
}

// An icon or metafile is told from garbage and described; its pixels are
// never read.
HeaderFacts DecodeOther(PictureKind kind, bool isReal, std::uint64_t fileSize) {
  const std::string_view what = NameOf(kind).what;
  if (!isReal) return Failed("the contents are not a valid " + std::string(what.substr(what.find(' ') + 1)));
  return NotOneBit(std::string(what), fileSize);
}

HeaderFacts DecodeHead(PictureKind kind, const ByteReader& reader) {
  switch (kind) {
    case PictureKind::Bitmap: return DecodeBitmap(reader);
    case PictureKind::Icon: return DecodeOther(kind, IsIcon(reader), reader.Size());
    case PictureKind::Metafile: return DecodeOther(kind, IsMetafile(reader), reader.Size());
    case PictureKind::EnhancedMetafile: return DecodeOther(kind, IsEnhancedMetafile(reader), reader.Size());
  }
  return Failed("unknown kind");
}

template <typename Bytes>
PictureLoad DecodeInMemory(PictureKind kind, Bytes bytes) {
  const std::span<const std::uint8_t> view(bytes);
  HeaderFacts head = DecodeHead(kind, ByteReader(view));
  if (head.rows) head.load.picture->rows = std::make_unique<MemoryRows>(*head.rows, std::move(bytes));
  return std::move(head.load);
}

}  // namespace

PictureLoad DecodePicture(PictureKind kind, std::span<const std::uint8_t> bytes) { return DecodeInMemory(kind, bytes); }

PictureLoad DecodePicture(PictureKind kind, std::vector<std::uint8_t> bytes) {
  return DecodeInMemory(kind, std::move(bytes));
}

PictureLoad LoadPicture(const std::string& path) {
  const auto kind = PictureKindFromFileName(path);
  FileOpening opening = OpenForReading(path);
  // A file that cannot be opened says so, whatever its name; one that can
  // is refused for its name alone.
  if (!opening.file) return {std::nullopt, opening.problem};
  if (!kind) return {std::nullopt, std::string(kNotAPictureName)};
  const std::uint64_t size = opening.file->Size();
  std::vector<std::uint8_t> head(static_cast<std::size_t>(std::min(size, bmp::kMostHeadBytes)));
  if (!opening.file->ReadAt(0, head.data(), head.size())) return {std::nullopt, opening.file->Problem()};
  HeaderFacts decoded = DecodeHead(*kind, ByteReader(head, size));
  if (decoded.rows) decoded.load.picture->rows = std::make_unique<FileRows>(*decoded.rows, std::move(opening.file));
  return std::move(decoded.load);
}

}  // namespace strixel

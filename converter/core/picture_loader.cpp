/*
 * Turns the bytes of a picture file into a SourcePicture, or into the reason it could not be
 * loaded. LoadPicture picks the kind from the file name, reads the whole file and passes it to
 * DecodePicture, which dispatches on the kind. Only an uncompressed one-bit bitmap keeps its
 * pixels: the whole file stays as their store, along with the offset, stride and direction of its
 * rows. Bitmaps of other depths, and icons and metafiles that pass their check, come back as a
 * description only.
 */
#include "picture_loader.h"

#include <cstring>
#include <limits>

#include "bmp_format.h"
#include "byte_reader.h"
#include "file_system.h"
#include "other_pictures.h"

namespace strixel {
namespace {

PictureLoad Failed(std::string problem) { return {std::nullopt, std::move(problem)}; }

// Counts as loaded: the problem text is empty and oneBit stays false, so the picture carries only
// its description.
PictureLoad NotOneBit(std::string description) {
  SourcePicture picture;
  picture.description = std::move(description);
  return {std::move(picture), {}};
}

PictureLoad DecodeOneBitBitmap(const ByteReader& reader, const bmp::BitmapHeader& header) {
  if (header.compression != bmp::kCompressionNone) {
    return Failed("the rows are compressed (method " + std::to_string(header.compression) + ")");
  }
  if (header.width < 0) return Failed("the width is negative");
  // The height field is 32 bits wide and its absolute value is taken in 64;
  // only the one value whose absolute value is no 32-bit height is refused.
  if (header.height == std::numeric_limits<std::int32_t>::min()) return Failed("the height is out of range");
  // The rows may not overlap the headers, nor the colour table that the two colours are read from.
  if (header.pixelOffset < header.End() + header.ColourTableBytes()) {
    return Failed("the pixel rows start inside the headers or the colour table");
  }
  const auto width = static_cast<std::uint64_t>(header.width);
  // A negative height marks rows stored top first, and its magnitude is the row count. The minimum
  // value was refused above, so negating it cannot overflow.
  const auto height = static_cast<std::uint64_t>(header.height < 0 ? -header.height : header.height);
  const std::uint64_t stride = header.Stride();
  // All rows are checked here, once, to lie within the file, because Row() reads them without any
  // check of its own.
  if (!reader.Holds(header.pixelOffset, stride * height)) return Failed("the pixel rows run past the end of the file");

  SourcePicture picture;
  picture.oneBit = true;
  picture.width = static_cast<std::uint32_t>(width);
  picture.height = static_cast<std::uint32_t>(height);
  picture.pixelOffset = header.pixelOffset;
  picture.stride = stride;
  picture.bottomUp = header.height > 0;
  // An index that the table does not hold reads as black.
  for (std::uint64_t index = 0; index < picture.colours.size(); ++index) {
    picture.colours[index] = header.Colour(reader, index);
  }
  return {std::move(picture), {}};
}

PictureLoad DecodeBitmap(LargeBuffer bytes) {
  // An empty file is an empty bitmap, which is not a one-bit one.
  if (bytes.Size() == 0) return NotOneBit("an empty file");
  const ByteReader reader({bytes.Data(), static_cast<std::size_t>(bytes.Size())});
  const auto read = bmp::ReadBitmapHeader(reader);
  if (!read.header) return Failed(read.problem);
  // Decided from the headers alone: the pixels of other depths are never read.
  if (read.header->bitCount != bmp::kOneBitPerPixel) {
    return NotOneBit("a bitmap of " + std::to_string(read.header->bitCount) + " bits per pixel");
  }
  auto load = DecodeOneBitBitmap(reader, *read.header);
  // The file moves into the picture only on success, because the picture's rows are read from
  // these bytes.
  if (load.picture) load.picture->file = std::move(bytes);
  return load;
}

PictureLoad DecodeOther(bool isReal, const char* kindName) {
  if (!isReal) return Failed(std::string("the contents are not a valid ") + kindName);
  return NotOneBit(std::string("a ") + kindName);
}

}  // namespace

PictureLoad DecodePicture(PictureKind kind, LargeBuffer bytes) {
  // This reader borrows the bytes. A bitmap hands them on to DecodeBitmap, which builds its own
  // reader; the other kinds are checked in place here.
  const ByteReader reader({bytes.Data(), static_cast<std::size_t>(bytes.Size())});
  switch (kind) {
    case PictureKind::Bitmap: return DecodeBitmap(std::move(bytes));
    case PictureKind::Icon: return DecodeOther(IsIcon(reader), "icon");
    case PictureKind::Metafile: return DecodeOther(IsMetafile(reader), "metafile");
    case PictureKind::EnhancedMetafile: return DecodeOther(IsEnhancedMetafile(reader), "enhanced metafile");
  }
  return Failed("unknown kind");
}

PictureLoad DecodePicture(PictureKind kind, std::span<const std::uint8_t> bytes) {
  LargeBuffer copy;
  // The bytes are copied so that the decoded picture can own them. An empty span still allocates a
  // one-byte block.
  if (!copy.Allocate(bytes.size())) return Failed("no memory for the file");
  if (!bytes.empty()) std::memcpy(copy.Data(), bytes.data(), bytes.size());
  return DecodePicture(kind, std::move(copy));
}

PictureLoad LoadPicture(const std::string& path) {
  const auto kind = PictureKindFromFileName(path);
  if (!kind) return Failed("the name does not end in .bmp, .ico, .wmf or .emf");
  auto bytes = ReadWholeFile(path);
  if (!bytes.contents) return Failed(bytes.problem);
  return DecodePicture(*kind, std::move(*bytes.contents));
}

}  // namespace strixel

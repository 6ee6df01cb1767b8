/*
 * Tells icons, Windows metafiles and enhanced metafiles from other bytes by a few fixed header
 * fields, read little-endian through ByteReader. Each test answers only yes or no and never reads
 * pixels or records.
 */
#include "other_pictures.h"

namespace strixel {
namespace {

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

}  // namespace

bool IsIcon(const ByteReader& reader) {
  const auto count = reader.U16(ico::kCountField);
  // The reserved word must be 0, the type 1, and the count non-zero with all 16-byte directory
  // entries inside the file. For example, count 3 needs 48 bytes from offset 6. A count the reader
  // cannot supply is nullopt and fails.
  return reader.U16(0) == 0 && reader.U16(ico::kTypeField) == ico::kIconType && count && *count > 0 &&
         reader.Holds(ico::kDirectoryStart, *count * ico::kDirectoryEntrySize);
}

bool IsMetafile(const ByteReader& reader) {
  // A placeable metafile is known by its key alone and needs only its 22-byte header inside the
  // file.
  if (reader.U32(0) == wmf::kPlaceableKey) return reader.Holds(0, wmf::kPlaceableHeaderSize);
  const auto type = reader.U16(0);
  const auto version = reader.U16(wmf::kVersionField);
  // Otherwise a standard header is required: type memory or disk, a header size of 9 words (18
  // bytes), and version 1 or 3.
  return (type == wmf::kMemoryType || type == wmf::kDiskType) &&
         reader.U16(wmf::kHeaderSizeField) == wmf::kHeaderSizeInWords &&
         (version == wmf::kVersion1 || version == wmf::kVersion3) && reader.Holds(0, wmf::kStandardHeaderBytes);
}

bool IsEnhancedMetafile(const ByteReader& reader) {
  // The first record must have type 1, and the signature must be at byte 40.
  return reader.U32(0) == emf::kHeaderRecordType && reader.U32(emf::kSignatureField) == emf::kSignature;
}

}  // namespace strixel

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "byte_reader.h"

namespace strixel::bmp {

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
inline constexpr std::uint16_t kSignature = 0x4D42;  // "BM", read little-endian
inline constexpr std::uint64_t kPixelOffsetField = 10;
inline constexpr std::uint64_t kInfoHeaderStart = 14;

inline constexpr std::uint32_t kCoreHeaderSize = 12;
inline constexpr std::uint32_t kOs2MinHeaderSize = 16;
inline constexpr std::uint32_t kOs2MaxHeaderSize = 64;
inline constexpr std::uint32_t kV4HeaderSize = 108;
inline constexpr std::uint32_t kV5HeaderSize = 124;

// Field offsets from the start of the information header.
inline constexpr std::uint64_t kCoreWidthField = 4;
inline constexpr std::uint64_t kCoreHeightField = 6;
inline constexpr std::uint64_t kCorePlanesField = 8;
inline constexpr std::uint64_t kCoreBitCountField = 10;
inline constexpr std::uint64_t kWidthField = 4;
inline constexpr std::uint64_t kHeightField = 8;
inline constexpr std::uint64_t kPlanesField = 12;
inline constexpr std::uint64_t kBitCountField = 14;
inline constexpr std::uint64_t kCompressionField = 16;
inline constexpr std::uint64_t kColoursUsedField = 32;

inline constexpr std::uint32_t kCoreColourEntrySize = 3;
inline constexpr std::uint32_t kColourEntrySize = 4;

inline constexpr std::uint16_t kRequiredPlanes = 1;
inline constexpr std::uint16_t kOneBitPerPixel = 1;
inline constexpr std::uint16_t kMostBitsWithFullTable = 8;
inline constexpr std::uint32_t kCompressionNone = 0;
inline constexpr std::uint64_t kRowAlignmentBits = 32;
inline constexpr std::uint64_t kRowAlignmentBytes = 4;

// The largest header there is, with room for the two colour entries that a
// one-bit picture reads: what must be at hand to decide on a file.
inline constexpr std::uint64_t kMostHeadBytes = kInfoHeaderStart + kV5HeaderSize + 2 * kColourEntrySize;

enum class HeaderKind { Core, Info };

struct BitmapHeader {
  HeaderKind kind = HeaderKind::Info;
  std::uint32_t size = 0;
  std::uint64_t pixelOffset = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint16_t planes = 0;
  std::uint16_t bitCount = 0;
  std::uint32_t compression = kCompressionNone;
  std::uint32_t coloursUsed = 0;

  std::uint64_t End() const { return kInfoHeaderStart + size; }
  std::uint32_t ColourEntrySize() const { return kind == HeaderKind::Core ? kCoreColourEntrySize : kColourEntrySize; }
  // The entries that the colour table holds, as the header declares them.
  std::uint64_t ColourCount() const;
  std::uint64_t ColourTableBytes() const { return ColourCount() * ColourEntrySize(); }
  // Bytes from one row's start to the next, rows padded to 32 bits.
  std::uint64_t Stride() const;
  // 0xRRGGBB of colour-table entry `index`; black where the table ends.
  std::uint32_t Colour(const ByteReader& reader, std::uint64_t index) const;
};

// The file header and the information header, checked as far as every
// bitmap needs: the signature, a known header size, one plane, and a table
// that lies inside the file. `problem` says what is wrong otherwise.
struct HeaderRead {
  std::optional<BitmapHeader> header;
  std::string problem;
};
HeaderRead ReadBitmapHeader(const ByteReader& reader);

}  // namespace strixel::bmp

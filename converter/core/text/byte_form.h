#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "column_byte.h"

namespace strixel {

class PixelRows;
struct SourcePicture;

using columnbyte::ByteLayout;

// How pixels become bytes. The default is the column byte, band after band:
// eight vertically adjacent pixels a byte, the top one in bit 0, black as 1.
// Decoding a text reads the same description the other way.
struct ByteForm {
  ByteLayout layout = ByteLayout::Columns;
  bool columnOrder = false;  // columns only: all bands of one column together
  bool msbFirst = false;     // the top (columns) or left (rows) pixel in bit 7
  bool invert = false;       // white is 1

  bool operator==(const ByteForm&) const = default;
};

// The bytes of a picture fall into units that each stand on a line of their
// own and, in the two-dimensional form, in braces of their own: a band of 8
// rows, a column, or a row.
struct UnitShape {
  std::uint64_t units = 0;
  std::uint64_t bytesPerUnit = 0;
};

inline constexpr std::uint32_t kRowsPerBand = 8;
inline constexpr std::uint32_t kPixelsPerByte = 8;

UnitShape ShapeOf(const ByteForm& form, std::uint32_t width, std::uint32_t height);

// Only the column layouts need whole bands.
inline bool NeedsWholeBands(const ByteForm& form) { return form.layout == ByteLayout::Columns; }

// Receives the bytes of a picture in order, a unit at a time and each unit in
// one or more pieces. Returning false from any call stops the production.
class ByteVisitor {
 public:
  virtual ~ByteVisitor() = default;
  virtual bool BeginUnit(std::uint64_t unit) = 0;
  virtual bool Bytes(const std::uint8_t* bytes, std::uint64_t count) = 0;
  virtual bool EndUnit() = 0;
};

enum class ProduceResult { Produced, Stopped, SourceUnreadable, NoMemory };

// Some of the units, in the order in which all of them are given: units
// [firstUnit, endUnit), and of a single unit only its bytes [firstByte,
// endByte), where firstByte is a multiple of 8. A unit is begun only where
// its first byte is given and ended only where its last one is.
struct UnitRange {
  std::uint64_t firstUnit = 0;
  std::uint64_t endUnit = 0;
  std::uint64_t firstByte = 0;
  std::uint64_t endByte = ~std::uint64_t{0};
};

// The picture's bytes in the given form. Memory stays bounded whatever the
// picture's size, except for the column order, which holds all bands' bytes.
ProduceResult ProduceBytes(const SourcePicture& picture, const ByteForm& form, ByteVisitor& visitor);

// The same for some of the units, from the rows given; not in the column order.
ProduceResult ProduceUnits(const SourcePicture& picture, const PixelRows& rows, const ByteForm& form,
                           const UnitRange& range, ByteVisitor& visitor);

// All of them in memory; nothing when they cannot be had.
std::optional<std::vector<std::uint8_t>> BytesOf(const SourcePicture& picture, const ByteForm& form);

// Every combination of layout, column order, bit order and colour meaning.
std::vector<ByteForm> EveryByteForm();

}  // namespace strixel

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "byte_form.h"

namespace strixel {

enum class ArrayForm { Linear, TwoDimensional };

// How the bytes are stored: as they are, or run-length coded (rle.h), in
// which case the array is always one-dimensional and NAME_SIZE says how
// many bytes it decodes to.
enum class Compression { None, Rle };

// The words around the bytes: our declaration, or an X bitmap's
// "#define NAME_width W", "#define NAME_height H" and
// "static unsigned char NAME_bits[] = { ... };", which X's own readers and
// the picture programs that open .xbm files look for word by word.
enum class DeclarationStyle { Array, Xbm };

// Everything about the declaration that is not a pixel. The defaults give
// the plain declaration: "static const char NAME [] = { ... };" with CR LF.
struct DeclarationForm {
  ArrayForm array = ArrayForm::Linear;
  ByteForm bytes;
  std::string type = "char";
  std::string attribute;   // after the brackets, such as PROGMEM
  bool sizes = false;      // NAME_WIDTH and NAME_HEIGHT defines and a compile-time size check
  bool lineFeeds = false;  // LF line ends in place of CR LF
  DeclarationStyle style = DeclarationStyle::Array;
  Compression compression = Compression::None;
  bool operator==(const DeclarationForm&) const = default;
};

inline constexpr char kUnitOpen = '{';
inline constexpr char kUnitClose = '}';

// How a byte is listed: "0xAB", and ",0xAB" after the first of its unit.
inline constexpr std::size_t kHexByteLength = 4;
inline constexpr std::size_t kListedByteLength = kHexByteLength + 1;
// Bytes are listed with one 8-byte store each, so a listing may write up to
// this many bytes past its end.
inline constexpr std::size_t kListingOverrun = sizeof(std::uint64_t) - 1;

// Lists `count` bytes at `out`, each after a comma but the first of a unit,
// and returns where the listing ends; up to kListingOverrun bytes past that
// end may be overwritten. `unitEmpty` says whether the unit has a byte yet.
char* ListBytes(char* out, const std::uint8_t* bytes, std::uint64_t count, bool& unitEmpty);

// The fixed pieces of one declaration's text, and the one place that knows
// its size and where each unit and byte of it stands, worked out before any
// of it is written: every byte takes the same room.
class DeclarationLayout {
 public:
  DeclarationLayout(std::string_view arrayName, const DeclarationForm& form, std::uint32_t width, std::uint32_t height);

  const std::string& Head() const { return head_; }
  const std::string& Tail() const { return tail_; }
  std::string_view UnitSeparator() const { return unitSeparator_; }
  // Whether each unit stands in braces of its own.
  bool Braced() const { return braced_; }
  const UnitShape& Shape() const { return shape_; }

  // The text of one unit, without the separator before it.
  std::uint64_t UnitSize() const;
  // What the pixels make: the text less its head and tail.
  std::uint64_t BodySize() const;
  std::uint64_t Size() const { return head_.size() + BodySize() + tail_.size(); }

  // From one unit's text to the next one's.
  std::uint64_t UnitStride() const { return UnitSize() + unitSeparator_.size(); }
  // Where the text of `unit` starts, its separator included (the first
  // unit's text starts the text itself).
  std::uint64_t UnitOffset(std::uint64_t unit) const;
  // Where byte `byte` of `unit` starts, the comma before it included; byte 0
  // starts with the unit.
  std::uint64_t ByteOffset(std::uint64_t unit, std::uint64_t byte) const;
  // The most text that `bytes` bytes of a unit make, with the unit's
  // separator and braces.
  std::uint64_t MostUnitPartSize(std::uint64_t bytes) const;

 private:
  // Where the text of `unit` starts after its separator.
  std::uint64_t UnitStart(std::uint64_t unit) const { return head_.size() + unit * UnitStride(); }

  std::string head_;
  std::string tail_;
  std::string unitSeparator_;
  bool braced_ = false;
  UnitShape shape_;
};

// From one line of coded bytes to the next.
inline constexpr std::uint64_t kCodedBytesPerLine = 16;

// The identifier that the array of `arrayName` is declared as: the name
// itself, or NAME_bits in an X bitmap.
std::string DeclaredArrayName(std::string_view arrayName, const DeclarationForm& form);

// The line that a declaration's head starts with when its type needs
// <stdint.h>, else nothing.
std::string IncludeLine(const DeclarationForm& form);

// "[]", or "[units][bytes per unit]" for the two-dimensional form.
std::string DeclarationSuffix(ArrayForm form, const UnitShape& shape);

}  // namespace strixel

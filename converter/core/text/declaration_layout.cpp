/*
 * Builds the fixed text around one C array declaration and works out, before any byte is written,
 * the text's size and where each unit and byte stands. Every listed byte takes five characters,
 * the first of a unit four, so offsets are plain products. ListBytes writes the bytes from a table
 * of ready-made 8-byte words.
 */
#include "declaration_layout.h"

#include <array>
#include <cstring>

#include "c_names.h"
#include "column_bytes.h"

namespace strixel {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kLf = "\n";
constexpr std::string_view kUnitIndent = "  ";
constexpr std::string_view kLinearSuffix = "[]";
constexpr char kByteSeparator = ',';
// The comma, four hex digits and three zero bytes: one 64-bit table entry.
constexpr std::size_t kListedByteStore = kListingOverrun + 1;

// ",0xAB" for every byte, stored so that one 8-byte copy writes it.
struct ListedByteTable {
  std::array<std::uint64_t, 256> entries{};
  ListedByteTable() {
    for (unsigned value = 0; value < entries.size(); ++value) {
      char text[kListedByteStore] = {};
      text[0] = kByteSeparator;
      std::memcpy(text + 1, FormatHexByte(value).data(), kHexByteLength);
      std::memcpy(&entries[value], text, sizeof text);
    }
  }
};

const ListedByteTable& ListedBytes() {
  static const ListedByteTable table;
  return table;
}

std::string SizeCheck(std::string_view name, const DeclarationForm& form) {
  const std::string width = std::string(name) + "_WIDTH";
  const std::string height = std::string(name) + "_HEIGHT";
  // A rows picture of 10 × 16 holds (10 + 7) / 8 × 16 = 32 bytes; a columns one holds 10 × (16 /
  // 8) = 20.
  const std::string count =
      form.bytes.layout == ByteLayout::Rows ? "(" + width + " + 7) / 8 * " + height : width + " * (" + height + " / 8)";
  // Coded bytes are fewer; what they decode to is checked instead.
  if (form.compression == Compression::Rle) {
    return "typedef char " + std::string(name) + "_size_check[" + std::string(name) + "_SIZE == " + count +
           " ? 1 : -1];";
  }
  // A negative array size stops the compiler; this works in C99 as in C11
  // and C++11, which have static assertions of their own.
  return "typedef char " + std::string(name) + "_size_check[sizeof(" + std::string(name) + ") == " + count +
         " * sizeof(" + form.type + ") ? 1 : -1];";
}

}  // namespace

// A unit's first byte copies only the four digits after the entry's comma. Each later byte copies
// all eight bytes but advances five, so the next byte overwrites the zeros. Bytes 0x12 and 0xAB in
// an empty unit give "0x12,0xAB".
char* ListBytes(char* out, const std::uint8_t* bytes, std::uint64_t count, bool& unitEmpty) {
  const auto& table = ListedBytes().entries;
  if (count != 0 && unitEmpty) {
    std::memcpy(out, reinterpret_cast<const char*>(&table[*bytes]) + 1, kHexByteLength);
    out += kHexByteLength;
    unitEmpty = false;
    ++bytes;
    --count;
  }
  for (std::uint64_t i = 0; i < count; ++i) {
    std::memcpy(out, &table[bytes[i]], kListedByteStore);
    out += kListedByteLength;
  }
  return out;
}

std::string DeclarationSuffix(ArrayForm form, const UnitShape& shape) {
  if (form == ArrayForm::Linear) return std::string(kLinearSuffix);
  std::string suffix = "[";
  suffix += std::to_string(shape.units);
  suffix += "][";
  suffix += std::to_string(shape.bytesPerUnit);
  suffix += "]";
  return suffix;
}

std::string DeclaredArrayName(std::string_view arrayName, const DeclarationForm& form) {
  return std::string(arrayName) + (form.style == DeclarationStyle::Xbm ? "_bits" : "");
}

std::string IncludeLine(const DeclarationForm& form) {
  if (!cnames::IsStdintType(form.type)) return {};
  return "#include <stdint.h>" + std::string(form.lineFeeds ? kLf : kCrLf);
}

DeclarationLayout::DeclarationLayout(std::string_view arrayName, const DeclarationForm& form, std::uint32_t width,
                                     std::uint32_t height)
    : braced_(form.array == ArrayForm::TwoDimensional), shape_(ShapeOf(form.bytes, width, height)) {
  const std::string_view lineEnd = form.lineFeeds ? kLf : kCrLf;
  const std::string name(arrayName);
  head_ += IncludeLine(form);
  unitSeparator_ = kByteSeparator + std::string(lineEnd) + std::string(kUnitIndent);
  // The X bitmap ends here, with no size check, no NAME_SIZE and no const, and its name glued to
  // the brackets.
  if (form.style == DeclarationStyle::Xbm) {
    // The sizes are part of the form; the array is not const, as readers
    // of X bitmaps match "static unsigned char" and the name glued to "[".
    head_ += "#define " + name + "_width " + std::to_string(width) + std::string(lineEnd);
    head_ += "#define " + name + "_height " + std::to_string(height) + std::string(lineEnd);
    head_ += "static " + form.type + " " + DeclaredArrayName(name, form) + DeclarationSuffix(form.array, shape_);
    if (!form.attribute.empty()) head_ += " " + form.attribute;
    head_ += " = { ";
    tail_ = " };" + std::string(lineEnd);
    return;
  }
  if (form.sizes) {
    head_ += "#define " + name + "_WIDTH " + std::to_string(width) + std::string(lineEnd);
    head_ += "#define " + name + "_HEIGHT " + std::to_string(height) + std::string(lineEnd);
  }
  const bool coded = form.compression == Compression::Rle;
  if (coded) {
    // The uncoded byte count, units × bytes per unit; the coded array itself is always declared
    // one-dimensional.
    head_ += "#define " + name + "_SIZE " + std::to_string(shape_.units * shape_.bytesPerUnit) + std::string(lineEnd);
  }
  head_ += "static const " + form.type + " " + name + " " +
           DeclarationSuffix(coded ? ArrayForm::Linear : form.array, shape_);
  if (!form.attribute.empty()) head_ += " " + form.attribute;
  head_ += " = { ";
  tail_ = " };" + std::string(lineEnd);
  if (form.sizes) tail_ += SizeCheck(arrayName, form) + std::string(lineEnd);
}

std::uint64_t DeclarationLayout::UnitSize() const {
  const std::uint64_t braces = braced_ ? 2 : 0;
  // Every byte but the first takes a comma: 20 braced bytes make 20 × 5 − 1 + 2 = 101 characters,
  // and a unit with no bytes is only its braces, if any.
  return (shape_.bytesPerUnit == 0 ? 0 : shape_.bytesPerUnit * kListedByteLength - 1) + braces;
}

std::uint64_t DeclarationLayout::BodySize() const {
  // Separators stand only between units: two such units with a three-character LF separator make 2
  // × 101 + 3 = 205.
  const std::uint64_t separators = shape_.units == 0 ? 0 : (shape_.units - 1) * unitSeparator_.size();
  return shape_.units * UnitSize() + separators;
}

std::uint64_t DeclarationLayout::UnitOffset(std::uint64_t unit) const {
  // Unit 0 has no separator, and its piece starts the whole text at 0, head included. With a head
  // of 40 and a stride of 104, unit 2 starts at 40 + 208 − 3 = 245.
  return unit == 0 ? 0 : UnitStart(unit) - unitSeparator_.size();
}

std::uint64_t DeclarationLayout::ByteOffset(std::uint64_t unit, std::uint64_t byte) const {
  // A later byte starts at its comma: in braced unit 0 after a head of 40, byte 3 starts at 40 + 1
  // + 4 + 2 × 5 = 55.
  if (byte == 0) return UnitOffset(unit);
  // The unit's brace, its first byte without a comma, then ",0xAB" each.
  return UnitStart(unit) + (braced_ ? 1 : 0) + kHexByteLength + (byte - 1) * kListedByteLength;
}

std::uint64_t DeclarationLayout::MostUnitPartSize(std::uint64_t bytes) const {
  const std::uint64_t braces = braced_ ? 2 : 0;
  // A comma is counted for every byte, one more than any unit has, so this bounds every part.
  return unitSeparator_.size() + braces + bytes * kListedByteLength;
}

}  // namespace strixel

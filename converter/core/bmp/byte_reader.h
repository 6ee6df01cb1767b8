#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace strixel {

// The one place that turns file offsets into values. Every read is checked
// against the end of the bytes in 64-bit arithmetic, so a header that names
// an offset far beyond the file can never make anything read past it.
//
// The bytes may be only the first part of a longer file (its headers), whose
// whole length is `extent`: Holds() answers for the whole file, while reads
// stay within the bytes at hand and read nothing beyond them.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes), extent_(bytes.size()) {}
  ByteReader(std::span<const std::uint8_t> bytes, std::uint64_t extent) : bytes_(bytes), extent_(extent) {}

  std::uint64_t Size() const { return extent_; }

  bool Holds(std::uint64_t offset, std::uint64_t count) const { return offset <= extent_ && count <= extent_ - offset; }

  std::optional<std::uint8_t> U8(std::uint64_t offset) const {
    if (!AtHand(offset, 1)) return std::nullopt;
    return bytes_[static_cast<std::size_t>(offset)];
  }

  std::optional<std::uint16_t> U16(std::uint64_t offset) const {
    if (!AtHand(offset, 2)) return std::nullopt;
    return static_cast<std::uint16_t>(Byte(offset) | Byte(offset + 1) << 8);
  }

  std::optional<std::uint32_t> U32(std::uint64_t offset) const {
    if (!AtHand(offset, 4)) return std::nullopt;
    return static_cast<std::uint32_t>(Byte(offset)) | static_cast<std::uint32_t>(Byte(offset + 1)) << 8 |
           static_cast<std::uint32_t>(Byte(offset + 2)) << 16 | static_cast<std::uint32_t>(Byte(offset + 3)) << 24;
  }

 private:
  bool AtHand(std::uint64_t offset, std::uint64_t count) const {
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }
  std::uint32_t Byte(std::uint64_t offset) const { return bytes_[static_cast<std::size_t>(offset)]; }

  std::span<const std::uint8_t> bytes_;
  std::uint64_t extent_;
};

}  // namespace strixel

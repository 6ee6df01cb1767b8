#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace strixel {

// A byte-oriented run-length code of the array's bytes (docs/rle.md): a
// control byte with its top bit set is followed by one byte that stands
// (control & 0x7F) + 3 times; one with the top bit clear by control + 1
// bytes as they are. Runs of two stay among the literal bytes, where they
// cost nothing more, so that no input grows by more than one byte in 128.
inline constexpr std::uint8_t kRleRunFlag = 0x80;
inline constexpr std::uint64_t kRleShortestRun = 3;
inline constexpr std::uint64_t kRleLongestRun = 0x7F + kRleShortestRun;  // 130
inline constexpr std::uint64_t kRleLongestLiteral = 0x80;                // 128

// The most bytes that `size` bytes code to: one control byte for each 128.
constexpr std::uint64_t RleMostCodedSize(std::uint64_t size) {
  return size + (size + kRleLongestLiteral - 1) / kRleLongestLiteral;
}

// The bytes coded; throws std::bad_alloc only when memory runs out.
std::vector<std::uint8_t> RleEncode(std::span<const std::uint8_t> bytes);

struct RleDecoded {
  std::optional<std::vector<std::uint8_t>> bytes;
  std::string problem;  // "the code stops in the middle of a run at byte 12"
};

// The bytes that `coded` stands for, refused when they would be more than
// `mostBytes` or the code ends inside a run or a literal.
RleDecoded RleDecode(std::span<const std::uint8_t> coded, std::uint64_t mostBytes);

// The share of the plain size that the coded size is, as "19.5%".
std::string RleRatioText(std::uint64_t plainSize, std::uint64_t codedSize);

}  // namespace strixel

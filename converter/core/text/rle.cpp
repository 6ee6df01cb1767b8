/*
 * Encodes and decodes the run-length code declared in rle.h. RleEncode walks the input once: at
 * each position RunLength measures the run, a run of three or more becomes a control byte plus the
 * repeated byte, and otherwise LiteralLength gathers bytes until a codable run starts or 128 are
 * taken. RleDecode reverses this, checking before each step that the control's bytes are present
 * and that the output stays within the cap. RleRatioText reports the coded size as a share of the
 * plain size.
 */
#include "rle.h"

#include <algorithm>
#include <new>

namespace strixel {
namespace {

// How many bytes from `at` equal the byte there, up to the longest run.
std::uint64_t RunLength(std::span<const std::uint8_t> bytes, std::uint64_t at) {
  // The end is capped at kRleLongestRun (130), so that the count less 3 fits the control byte's
  // seven bits; 200 equal bytes code as a run of 130, then one of 70.
  const std::uint64_t end = std::min<std::uint64_t>(bytes.size(), at + kRleLongestRun);
  std::uint64_t next = at + 1;
  while (next < end && bytes[next] == bytes[at]) ++next;
  return next - at;
}

// How many bytes from `at` go as they are: up to where a run worth coding
// starts, or the longest literal.
std::uint64_t LiteralLength(std::span<const std::uint8_t> bytes, std::uint64_t at) {
  std::uint64_t length = 0;
  while (at + length < bytes.size() && length < kRleLongestLiteral) {
    // A run of two stays literal, so A A B continues the literal, since RunLength at the first A
    // is 2.
    if (RunLength(bytes, at + length) >= kRleShortestRun) break;
    ++length;
  }
  return length;
}

std::string Position(std::uint64_t at) { return " at byte " + std::to_string(at); }

}  // namespace

std::vector<std::uint8_t> RleEncode(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> coded;
  coded.reserve(static_cast<std::size_t>(RleMostCodedSize(bytes.size())));
  std::uint64_t at = 0;
  while (at < bytes.size()) {
    const std::uint64_t run = RunLength(bytes, at);
    if (run >= kRleShortestRun) {
      // A run of 3 gives 0x80, a run of 130 gives 0xFF.
      coded.push_back(static_cast<std::uint8_t>(kRleRunFlag | (run - kRleShortestRun)));
      coded.push_back(bytes[at]);
      at += run;
      continue;
    }
    const std::uint64_t literal = LiteralLength(bytes, at);
    // The literal has at least one byte because the run at `at` was shorter than 3; the control
    // holds the length less one, so 128 bytes give 0x7F.
    coded.push_back(static_cast<std::uint8_t>(literal - 1));
    coded.insert(coded.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                 bytes.begin() + static_cast<std::ptrdiff_t>(at + literal));
    at += literal;
  }
  return coded;
}

RleDecoded RleDecode(std::span<const std::uint8_t> coded, std::uint64_t mostBytes) {
  std::vector<std::uint8_t> bytes;
  std::uint64_t at = 0;
  try {
    while (at < coded.size()) {
      const std::uint8_t control = coded[at];
      const bool run = (control & kRleRunFlag) != 0;
      // With the top bit set the count is the low seven bits plus 3 (3 to 130); with it clear it
      // is control plus 1 (1 to 128).
      const std::uint64_t count = run ? (control & 0x7F) + kRleShortestRun : control + std::uint64_t{1};
      const std::uint64_t follows = run ? 1 : count;
      // Since at < coded.size(), this subtraction cannot wrap; it counts the bytes after the
      // control.
      if (coded.size() - at - 1 < follows) {
        return {std::nullopt, std::string("the code ends inside a ") + (run ? "run" : "literal") + Position(at)};
      }
      // Checked before inserting, so output past the cap is refused before memory is spent on it.
      if (bytes.size() + count > mostBytes) {
        return {std::nullopt, "the code makes more than " + std::to_string(mostBytes) + " bytes" + Position(at)};
      }
      const auto from = coded.begin() + static_cast<std::ptrdiff_t>(at + 1);
      if (run) {
        bytes.insert(bytes.end(), static_cast<std::size_t>(count), *from);
      } else {
        bytes.insert(bytes.end(), from, from + static_cast<std::ptrdiff_t>(count));
      }
      at += 1 + follows;
    }
  } catch (const std::bad_alloc&) {
    return {std::nullopt, "no memory for the decoded bytes"};
  }
  return {std::move(bytes), {}};
}

std::string RleRatioText(std::uint64_t plainSize, std::uint64_t codedSize) {
  if (plainSize == 0) return "0%";
  // Tenths of a percent, rounded, without floating point.
  const std::uint64_t tenths = (codedSize * 1000 + plainSize / 2) / plainSize;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}

}  // namespace strixel

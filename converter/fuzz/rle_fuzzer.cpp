// Any text, read as --decode --compress rle reads it: the first array's
// values decoded from the run-length code, within the bytes that a
// NAME_SIZE define allows. Never a crash; what decodes is decoded alike by
// the device's decoder, strixel_rle.h, and codes again within the code's
// bound to bytes that decode to the same.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "array_text.h"
#include "rle.h"
#include "strixel_rle.h"

namespace {

// Far above any picture the fuzzer makes, far below its memory limit.
constexpr std::uint64_t kMostDecodedBytes = std::uint64_t{1} << 22;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const strixel::SourceTextRead read = strixel::ReadSourceText(text);
  if (!read.text) return 0;
  const strixel::ArrayText& array = read.text->arrays.front();
  const auto defined = read.text->Define(array.name + "_SIZE");
  const std::uint64_t most = std::min(defined.value_or(kMostDecodedBytes), kMostDecodedBytes);
  const strixel::RleDecoded decoded = strixel::RleDecode(array.values, most);
  if (!decoded.bytes) {
    if (decoded.problem.empty()) std::abort();
    return 0;
  }
  const std::vector<std::uint8_t>& bytes = *decoded.bytes;
  if (bytes.size() > most) std::abort();
  // One byte more room than needed: the device's decoder must stop where the code does.
  std::vector<std::uint8_t> device(bytes.size() + 1);
  const std::size_t written =
      strixel_rle_decode(array.values.data(), array.values.size(), device.data(), device.size());
  if (written != bytes.size() || !std::equal(bytes.begin(), bytes.end(), device.begin())) std::abort();
  const std::vector<std::uint8_t> coded = strixel::RleEncode(bytes);
  if (coded.size() > strixel::RleMostCodedSize(bytes.size())) std::abort();
  const strixel::RleDecoded again = strixel::RleDecode(coded, bytes.size());
  if (!again.bytes || *again.bytes != bytes) std::abort();
  return 0;
}

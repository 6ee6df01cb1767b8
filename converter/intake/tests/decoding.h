#pragma once

#include <gtest/gtest.h>

#include "child_process.h"
#include "intake.h"
#include "test_pictures.h"

namespace strixel::intake::testing {

// The luma plane of a picture that must decode; an empty plane (and a test
// failure naming the problem) when it does not.
inline LumaImage Decoded(const Bytes& bytes, const IntakeOptions& options = {}) {
  auto result = DecodeToLuma(bytes, options);
  if (!result.image) {
    ADD_FAILURE() << "not decoded: " << result.problem;
    return {};
  }
  EXPECT_EQ(result.image->luma.size(), std::size_t{result.image->width} * result.image->height);
  return std::move(*result.image);
}

// The failure and its exact text.
struct Refusal {
  IntakeFailure failure;
  std::string problem;
  bool operator==(const Refusal&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Refusal& refusal) {
  return out << static_cast<int>(refusal.failure) << " \"" << refusal.problem << '"';
}
inline Refusal RefusalOf(const Bytes& bytes, const IntakeOptions& options = {}) {
  auto result = DecodeToLuma(bytes, options);
  EXPECT_FALSE(result.image.has_value());
  return {result.failure, result.problem};
}

// The address sanitizer reserves more address space than any limit that
// would catch a runaway allocation, so tests under a limit are left out there.
#if defined(__SANITIZE_ADDRESS__)
#define STRIXEL_MEMORY_LIMITS_HOLD 0
#else
#define STRIXEL_MEMORY_LIMITS_HOLD 1
#endif

// What a refusal looks like when a child process reports it.
inline std::string Reported(const Refusal& refusal) {
  return std::to_string(static_cast<int>(refusal.failure)) + " " + refusal.problem;
}

// Decodes in a child process whose address space is bounded: "decoded",
// the refusal as Reported() writes it, or what ended the child otherwise.
inline std::string DecodedUnderMemoryLimit(const Bytes& bytes, rlim_t limit) {
  return strixel::testing::RunUnderLimit(RLIMIT_AS, limit, [&] {
    const auto result = DecodeToLuma(bytes, {});
    return result.image ? std::string("decoded") : Reported({result.failure, result.problem});
  });
}

}  // namespace strixel::intake::testing

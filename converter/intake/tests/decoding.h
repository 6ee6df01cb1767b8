#pragma once

#include <gtest/gtest.h>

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

}  // namespace strixel::intake::testing

#pragma once

#include <cstdint>
#include <string>

namespace strixel {

enum class ConversionResult {
  Converted,
  LoadFailed,
  NotOneBit,
  HeightNotDivisible,
  DestinationFailed,
  DestinationIsSource,
  Cancelled
};

// What a conversion ended in: the result, the one message the user is shown
// (empty only after a cancel), and for a failure the precise reason, which
// the command line prints on a line of its own ("the colour table runs past
// the end of the file").
struct ConversionOutcome {
  ConversionResult result = ConversionResult::Converted;
  std::string message;
  std::string reason;

  bool operator==(const ConversionOutcome&) const = default;
};

ConversionOutcome OutcomeOf(ConversionResult result, std::uint32_t height = 0, std::string reason = {});

}  // namespace strixel

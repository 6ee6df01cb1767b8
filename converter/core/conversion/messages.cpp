/*
 * Turns a ConversionResult into the one message the user is shown, and packs that message with the
 * result and a precise reason into a ConversionOutcome.
 */
#include "messages.h"

#include <string_view>

namespace strixel {
namespace {
constexpr std::string_view kConvertedMessage = "Converted";
constexpr std::string_view kLoadFailedMessage = "Invalid input file name or file is not valid bitmap";
constexpr std::string_view kNotOneBitMessage = "This is not black and white bitmap";
constexpr std::string_view kHeightMessageHead = "The bitmap height (";
constexpr std::string_view kHeightMessageTail = ") is not divisile by 8";
constexpr std::string_view kDestinationFailedMessage = "Destignation file create error";
constexpr std::string_view kDestinationIsSourceMessage = "The destination is the source picture";

// Only HeightNotDivisible uses the height, placed between the head and the tail. Cancelled yields
// an empty message, so nothing is shown after a cancel.
std::string MessageOf(ConversionResult result, std::uint32_t height) {
  switch (result) {
    case ConversionResult::Converted: return std::string(kConvertedMessage);
    case ConversionResult::LoadFailed: return std::string(kLoadFailedMessage);
    case ConversionResult::NotOneBit: return std::string(kNotOneBitMessage);
    case ConversionResult::HeightNotDivisible:
      return std::string(kHeightMessageHead) + std::to_string(height) + std::string(kHeightMessageTail);
    case ConversionResult::DestinationFailed: return std::string(kDestinationFailedMessage);
    case ConversionResult::DestinationIsSource: return std::string(kDestinationIsSourceMessage);
    case ConversionResult::Cancelled: return {};
  }
  // A value outside the enumerators gets the destination failure message.
  return std::string(kDestinationFailedMessage);
}

}  // namespace

ConversionOutcome OutcomeOf(ConversionResult result, std::uint32_t height, std::string reason) {
  // The reason passes through unchanged; the message depends only on the result and the height.
  return {result, MessageOf(result, height), std::move(reason)};
}

}  // namespace strixel

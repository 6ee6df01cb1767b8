#pragma once

#include <string_view>

namespace strixel {

// The Convert command is enabled exactly while both file fields hold
// something, a single blank included; the array name plays no part.
inline bool IsConvertEnabled(std::string_view sourceText, std::string_view destinationText) {
  return !sourceText.empty() && !destinationText.empty();
}

}  // namespace strixel

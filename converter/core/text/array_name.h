#pragma once

#include <string>
#include <string_view>

namespace strixel {

// The array name that follows a destination file name: its file-name part
// (after the last of `separators`) less its extension, each control byte
// made '_'. Nothing else is done to make it a C identifier.
std::string DeriveArrayName(std::string_view destination, std::string_view separators);

}  // namespace strixel

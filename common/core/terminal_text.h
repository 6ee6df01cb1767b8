#pragma once

#include <string>
#include <string_view>

#include "column_byte.h"

// Text from files and arguments on its way to a terminal: a control byte or
// a byte above '~' could start an escape sequence that drives the terminal,
// so each is shown as \xNN. Everything else is shown as it is.
namespace terminal {

inline constexpr unsigned char kFirstShown = 0x20;
inline constexpr unsigned char kLastShown = 0x7E;

inline std::string Printable(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= kFirstShown && byte <= kLastShown) {
      shown += c;
    } else {
      shown += "\\x";
      shown += columnbyte::kUpperHexDigits[byte >> 4];
      shown += columnbyte::kUpperHexDigits[byte & 0xF];
    }
  }
  return shown;
}

}  // namespace terminal

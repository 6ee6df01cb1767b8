#pragma once

#include <string>
#include <string_view>

// Text from files and arguments on its way to a terminal: a control byte or
// a byte above '~' could start an escape sequence that drives the terminal,
// so each is shown as \xNN. Everything else is shown as it is.
namespace terminal {

inline std::string Printable(std::string_view text) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E) {
      shown += "\\x";
      shown += kHexDigits[byte >> 4];
      shown += kHexDigits[byte & 0xF];
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace terminal

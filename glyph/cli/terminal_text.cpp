/*
 * Copies text byte by byte, keeping 0x20 to 0x7E and writing any other byte as backslash, x and
 * two upper-case hex digits.
 */
#include "terminal_text.h"

namespace glyphwright {
namespace {

constexpr unsigned char kFirstShown = 0x20;
constexpr unsigned char kLastShown = 0x7E;
constexpr char kUpperHexDigits[] = "0123456789ABCDEF";

}  // namespace

std::string ForTerminal(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= kFirstShown && byte <= kLastShown) {
      shown += c;
    } else {
      shown += "\\x";
      // The high four bits give the first digit, so the byte 0x0A becomes "\x0A".
      shown += kUpperHexDigits[byte >> 4];
      shown += kUpperHexDigits[byte & 0xF];
    }
  }
  return shown;
}

}  // namespace glyphwright

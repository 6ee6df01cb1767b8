#pragma once

#include <string>
#include <string_view>

namespace glyphwright {

// The text as a message may show it on a terminal: control bytes and bytes
// above 0x7E, which could drive the terminal, become "\xNN".
std::string ForTerminal(std::string_view text);

}  // namespace glyphwright

#pragma once

#include <string_view>

namespace strixel {

// The characters that end a folder in a path on this platform. A Windows
// build sets "\\:" here; nothing else in the converter knows about paths.
#ifdef _WIN32
inline constexpr std::string_view kPathSeparators = "\\:";
#else
inline constexpr std::string_view kPathSeparators = "/";
#endif

inline constexpr std::string_view kWindowsPathSeparators = "\\:";

// The text after the last separator, or the whole path when it has none.
inline std::string_view FileNamePart(std::string_view path, std::string_view separators) {
  const auto last = path.find_last_of(separators);
  return last == std::string_view::npos ? path : path.substr(last + 1);
}

}  // namespace strixel

#pragma once

#include <string_view>

// How a path splits into its folder and its file name: the one place that
// knows the separators, for the converter and for both windows' titles.
namespace paths {

// The characters that end a folder in a path on this platform. A Windows
// build sets "\\:" here; nothing else knows about paths.
#ifdef _WIN32
inline constexpr std::string_view kSeparators = "\\:";
#else
inline constexpr std::string_view kSeparators = "/";
#endif

inline constexpr std::string_view kWindowsSeparators = "\\:";

// The text after the last separator, or the whole path when it has none.
inline std::string_view FileNamePart(std::string_view path, std::string_view separators = kSeparators) {
  const auto last = path.find_last_of(separators);
  return last == std::string_view::npos ? path : path.substr(last + 1);
}

// The folder that holds the file: "." for a bare name, the root for a name
// right under it.
inline std::string_view FolderPart(std::string_view path, std::string_view separators = kSeparators) {
  const auto last = path.find_last_of(separators);
  if (last == std::string_view::npos) return ".";
  return last == 0 ? path.substr(0, 1) : path.substr(0, last);
}

}  // namespace paths

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "large_buffer.h"

namespace strixel {

struct FileRead {
  std::optional<LargeBuffer> contents;
  std::string problem;  // why there are none: "No such file or directory"
};

// Reads a regular file whole, opened for reading only with other writers
// kept out while it is read.
FileRead ReadWholeFile(const std::string& path);

struct FileWrite {
  bool written = false;
  std::string problem;  // why not: "Permission denied"
};

// Puts `size` bytes in place of the file at `path` (following a symbolic
// link to its target) so that the old file stays as it was unless the new
// contents were written, flushed and closed in full. No temporary file is
// left behind after a failure.
FileWrite ReplaceFileContents(const std::string& path, const std::uint8_t* data, std::uint64_t size);

FileWrite WriteToStandardOutput(const std::uint8_t* data, std::uint64_t size);

}  // namespace strixel

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "large_buffer.h"

namespace strixel {

// Reads a regular file whole, opened for reading only with other writers
// kept out while it is read. Nothing when it cannot be opened or read.
std::optional<LargeBuffer> ReadWholeFile(const std::string& path);

// Puts `size` bytes in place of the file at `path` (following a symbolic
// link to its target) so that the old file stays as it was unless the new
// contents were written, flushed and closed in full. False on any failure;
// no temporary file is left behind then.
bool ReplaceFileContents(const std::string& path, const std::uint8_t* data, std::uint64_t size);

bool WriteToStandardOutput(const std::uint8_t* data, std::uint64_t size);

}  // namespace strixel

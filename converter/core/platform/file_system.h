#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "text_sink.h"

namespace strixel {

// A regular file opened for reading, other writers kept out while it is open.
class ReadableFile {
 public:
  virtual ~ReadableFile() = default;
  virtual std::uint64_t Size() const = 0;
  // Exactly `count` bytes from `offset`; false on a read error or when the
  // file has shrunk. `problem` then says why.
  virtual bool ReadAt(std::uint64_t offset, std::uint8_t* into, std::uint64_t count) const = 0;
  virtual std::string Problem() const = 0;
};

struct FileOpening {
  std::unique_ptr<ReadableFile> file;
  std::string problem;  // why there is none: "No such file or directory"
};

FileOpening OpenForReading(const std::string& path);

// Whether both paths name one existing file, however they reach it: through
// links, "./" or another name of the same file.
bool NameSameFile(const std::string& first, const std::string& second);

struct FileRead {
  std::optional<std::vector<std::uint8_t>> contents;
  std::string problem;
};

// The whole of a regular file, refused beyond `mostBytes`.
FileRead ReadWholeFile(const std::string& path, std::uint64_t mostBytes);

struct FileWrite {
  bool written = false;
  std::string problem;  // why not: "Permission denied"
};

// New contents for the file at `path` (following a symbolic link to its
// target), written piece by piece beside it under a temporary name, so that
// the old file stays as it was unless the new contents were written,
// flushed and closed in full. No temporary file outlives a replacement that
// is not committed, nor an interrupt.
class FileReplacement : public TextSink {
 public:
  virtual FileWrite Commit() = 0;
  std::string Problem() const override = 0;  // of a failed Write()
};

struct ReplacementStart {
  std::unique_ptr<FileReplacement> replacement;
  std::string problem;
};

ReplacementStart BeginReplacement(const std::string& path);

// The whole of `size` bytes in place of the file, as above.
FileWrite ReplaceFileContents(const std::string& path, const std::uint8_t* data, std::uint64_t size);

}  // namespace strixel

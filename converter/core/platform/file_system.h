#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files.h"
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

// Whole files are read and replaced by the layer both tools share.
using platform::FileRead;
using platform::FileWrite;
using platform::ReadWholeFile;
using platform::ReplaceFileContents;

// New contents for a file, written as platform::FileReplacement writes them
// (no temporary file outlives a replacement that is not committed, nor an
// interrupt), taken as the sink a declaration is written into.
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

}  // namespace strixel

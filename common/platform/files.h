#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Whole files, for both tools: read within a bound under a shared lock,
// and replaced atomically, never left half-written by a failure or an
// interrupt.
namespace platform {

// A descriptor of our own, closed when it goes.
class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor = -1) : descriptor_(descriptor) {}
  FileDescriptor(FileDescriptor&& other) noexcept;
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor();

  int Get() const { return descriptor_; }
  bool Valid() const { return descriptor_ >= 0; }
  // Closing is part of writing: false when it failed, errno says why.
  bool Close();

 private:
  int descriptor_;
};

// A regular file open for reading under a shared lock: writers that lock
// keep us out, and we keep them out while it is open.
struct LockedOpening {
  FileDescriptor file;
  std::uint64_t size = 0;
  std::string problem;  // why it is not open: "No such file or directory"
};

LockedOpening OpenLockedForReading(const std::string& path);

// Exactly `count` bytes of the open file from `offset`, on any thread: an
// empty text, or why not (the system's words, or that the file shrank).
std::string ReadAt(int descriptor, std::uint64_t offset, std::uint8_t* into, std::uint64_t count);

struct FileRead {
  std::optional<std::vector<std::uint8_t>> contents;
  std::string problem;
};

// The whole of a regular file, read under the lock, refused beyond
// `mostBytes`.
FileRead ReadWholeFile(const std::string& path, std::uint64_t mostBytes);

struct FileWrite {
  bool written = false;
  std::string problem;  // why not: "Permission denied"
};

// New contents for a file (following a symbolic link to its target),
// written beside it under a temporary name, so that the old file stays as
// it was unless the new contents were written, flushed and closed in full,
// then renamed over it. The temporary file goes with a replacement that is
// not committed, and with an interrupt (see interrupt_cleanup.h).
class FileReplacement {
 public:
  FileReplacement(std::string target, std::string temporary, FileDescriptor file);
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();

  // The next piece, after those written before it.
  bool Write(const char* data, std::size_t size);
  // A piece at its offset, in any order and from two threads at once.
  bool WriteAt(std::uint64_t offset, const char* data, std::size_t size);
  FileWrite Commit();
  // Why the last Write() or WriteAt() failed.
  std::string Problem() const;

 private:
  void SetProblem(std::string problem);

  std::string target_;
  std::string temporary_;
  FileDescriptor file_;
  mutable std::mutex problemMutex_;
  std::string problem_;
  bool committed_ = false;
};

struct ReplacementStart {
  std::unique_ptr<FileReplacement> replacement;
  std::string problem;
};

ReplacementStart BeginReplacement(const std::string& path);

// The whole of `size` bytes in place of the file, as above.
FileWrite ReplaceFileContents(const std::string& path, const std::uint8_t* data, std::uint64_t size);

}  // namespace platform

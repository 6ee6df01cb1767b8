#include <sys/stat.h>

#include <mutex>
#include <utility>

#include "file_system.h"

namespace strixel {
namespace {

// A file under a shared lock: writers that lock keep us out, and we keep
// them out while it is open.
class LockedFile : public ReadableFile {
 public:
  LockedFile(platform::FileDescriptor file, std::uint64_t size) : file_(std::move(file)), size_(size) {}

  std::uint64_t Size() const override { return size_; }

  bool ReadAt(std::uint64_t offset, std::uint8_t* into, std::uint64_t count) const override {
    std::string problem = platform::ReadAt(file_.Get(), offset, into, count);
    if (problem.empty()) return true;
    SetProblem(std::move(problem));
    return false;
  }

  std::string Problem() const override {
    const std::lock_guard lock(problemMutex_);
    return problem_;
  }

 private:
  // Rows of one file may be read on two threads at once.
  void SetProblem(std::string problem) const {
    const std::lock_guard lock(problemMutex_);
    problem_ = std::move(problem);
  }

  platform::FileDescriptor file_;
  std::uint64_t size_;
  mutable std::mutex problemMutex_;
  mutable std::string problem_;
};

// The shared replacement as the sink of a declaration, which takes pieces
// at any offset.
class SinkReplacement : public FileReplacement {
 public:
  explicit SinkReplacement(std::unique_ptr<platform::FileReplacement> file) : file_(std::move(file)) {}

  bool Write(const char* data, std::size_t size) override { return file_->Write(data, size); }
  bool WritesAt() const override { return true; }
  bool WriteAt(std::uint64_t offset, const char* data, std::size_t size) override {
    return file_->WriteAt(offset, data, size);
  }
  FileWrite Commit() override { return file_->Commit(); }
  std::string Problem() const override { return file_->Problem(); }

 private:
  std::unique_ptr<platform::FileReplacement> file_;
};

}  // namespace

FileOpening OpenForReading(const std::string& path) {
  platform::LockedOpening opening = platform::OpenLockedForReading(path);
  if (!opening.file.Valid()) return {nullptr, std::move(opening.problem)};
  return {std::make_unique<LockedFile>(std::move(opening.file), opening.size), {}};
}

bool NameSameFile(const std::string& first, const std::string& second) {
  struct stat firstStatus {};
  struct stat secondStatus {};
  if (::stat(first.c_str(), &firstStatus) != 0 || ::stat(second.c_str(), &secondStatus) != 0) return false;
  return firstStatus.st_dev == secondStatus.st_dev && firstStatus.st_ino == secondStatus.st_ino;
}

ReplacementStart BeginReplacement(const std::string& path) {
  platform::ReplacementStart start = platform::BeginReplacement(path);
  if (!start.replacement) return {nullptr, std::move(start.problem)};
  return {std::make_unique<SinkReplacement>(std::move(start.replacement)), {}};
}

}  // namespace strixel

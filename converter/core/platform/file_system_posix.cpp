#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>
#include <utility>

#include "descriptors.h"
#include "file_system.h"
#include "interrupts.h"
#include "path_rules.h"

namespace strixel {
namespace {

constexpr int kMostLinksFollowed = 40;
constexpr int kTemporaryNameTries = 100;
constexpr std::size_t kMostNameBytesKept = 200;
constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kAnyWriteBit = 0222;
// Larger reads and writes are cut into pieces of this size: some systems
// take no more in one call.
constexpr std::uint64_t kMostBytesPerCall = std::uint64_t{1} << 30;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  int Release() { return std::exchange(fd_, -1); }
  // Closing is part of writing: its failure is a failed write.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string LastError() { return std::strerror(errno); }

// At `offset`, or where the file's position is when there is none; errno
// says why not.
bool WriteAll(int fd, const std::uint8_t* data, std::uint64_t size, std::optional<std::uint64_t> offset = {}) {
  const int error = platform::WriteAll(fd, reinterpret_cast<const char*>(data), size, offset);
  errno = error;
  return error == 0;
}

// A file under a shared lock: writers that lock keep us out, and we keep
// them out while it is open.
class LockedFile : public ReadableFile {
 public:
  LockedFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}

  std::uint64_t Size() const override { return size_; }

  bool ReadAt(std::uint64_t offset, std::uint8_t* into, std::uint64_t count) const override {
    while (count > 0) {
      const auto chunk = static_cast<std::size_t>(std::min(count, kMostBytesPerCall));
      const ssize_t got = ::pread(fd_.Get(), into, chunk, static_cast<off_t>(offset));
      if (got < 0) {
        if (errno == EINTR) continue;
        SetProblem(LastError());
        return false;
      }
      if (got == 0) {
        SetProblem("the file shrank while it was read");
        return false;
      }
      into += got;
      offset += static_cast<std::uint64_t>(got);
      count -= static_cast<std::uint64_t>(got);
    }
    return true;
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

  FileDescriptor fd_;
  std::uint64_t size_;
  mutable std::mutex problemMutex_;
  mutable std::string problem_;
};

// The file that a write to `path` would reach, links followed; the last link
// may dangle, and then its target is created.
std::optional<std::string> FinalTarget(std::string path) {
  for (int hop = 0; hop < kMostLinksFollowed; ++hop) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::string target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 256) + 1, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return std::nullopt;
    target.resize(static_cast<std::size_t>(length));
    path = target.front() == '/' ? target : std::string(paths::FolderPart(path)) + "/" + target;
  }
  return std::nullopt;
}

// Creates a new file and registers it for removal on an interrupt, with the
// interrupts held back in between: no interrupt can leave it unregistered,
// and none can remove a file of that name that was somebody else's.
int CreateRegistered(const std::string& path) {
  sigset_t interrupts, previous;
  sigemptyset(&interrupts);
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&interrupts, signalNumber);
  pthread_sigmask(SIG_BLOCK, &interrupts, &previous);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kNewFileMode);
  const int openError = errno;
  if (fd >= 0) RegisterTemporaryFile(path);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = openError;
  return fd;
}

// A name of its own beside the target, hidden and recognisably temporary.
int CreateTemporaryBeside(const std::string& target, std::string& path) {
  std::random_device entropy;
  std::mt19937_64 random(static_cast<std::uint64_t>(entropy()) << 32 ^ entropy());
  const std::string name(paths::FileNamePart(target));
  const std::string stem = std::string(paths::FolderPart(target)) + "/." + name.substr(0, kMostNameBytesKept) + ".";
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    path = stem + std::to_string(random() % 1000000000u) + ".tmp";
    const int fd = CreateRegistered(path);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A file without any write permission is read-only even for root, as it is
// for everybody on the platforms where a read-only flag exists.
std::optional<std::string> WhyNotWritable(const struct stat& status, const std::string& path) {
  if (S_ISDIR(status.st_mode)) return std::strerror(EISDIR);
  if (!S_ISREG(status.st_mode)) return "not a regular file";
  if ((status.st_mode & kAnyWriteBit) == 0) return "the file is read-only";
  if (::access(path.c_str(), W_OK) != 0) return LastError();
  return std::nullopt;
}

class TemporaryReplacement : public FileReplacement {
 public:
  TemporaryReplacement(std::string target, std::string temporary, int fd)
      : target_(std::move(target)), temporary_(std::move(temporary)), fd_(fd) {}

  ~TemporaryReplacement() override {
    if (!committed_) Abandon();
  }

  bool Write(const char* data, std::size_t size) override {
    if (!WriteAll(fd_.Get(), reinterpret_cast<const std::uint8_t*>(data), size)) {
      SetProblem(LastError());
      return false;
    }
    return true;
  }

  bool WritesAt() const override { return true; }

  bool WriteAt(std::uint64_t offset, const char* data, std::size_t size) override {
    if (!WriteAll(fd_.Get(), reinterpret_cast<const std::uint8_t*>(data), size, offset)) {
      SetProblem(LastError());
      return false;
    }
    return true;
  }

  FileWrite Commit() override {
    if (::fsync(fd_.Get()) != 0 || !fd_.Close() || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
      SetProblem(LastError());
      return {false, Problem()};
    }
    committed_ = true;
    ForgetTemporaryFile();
    return {true, {}};
  }

  std::string Problem() const override {
    const std::lock_guard lock(problemMutex_);
    return problem_;
  }

 private:
  // Pieces of one text may be written on two threads at once.
  void SetProblem(std::string problem) {
    const std::lock_guard lock(problemMutex_);
    problem_ = std::move(problem);
  }

  void Abandon() {
    ::unlink(temporary_.c_str());
    ForgetTemporaryFile();
  }

  std::string target_;
  std::string temporary_;
  FileDescriptor fd_;
  mutable std::mutex problemMutex_;
  std::string problem_;
  bool committed_ = false;
};

FileRead ReadFailure(std::string problem) { return {std::nullopt, std::move(problem)}; }

}  // namespace

FileOpening OpenForReading(const std::string& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!file.Valid()) return {nullptr, LastError()};
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0) return {nullptr, LastError()};
  if (S_ISDIR(status.st_mode)) return {nullptr, std::strerror(EISDIR)};
  if (!S_ISREG(status.st_mode)) return {nullptr, "not a regular file"};
  if (::flock(file.Get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    return {nullptr, "the file is locked by another program"};
  }
  return {std::make_unique<LockedFile>(file.Release(), static_cast<std::uint64_t>(status.st_size)), {}};
}

bool NameSameFile(const std::string& first, const std::string& second) {
  struct stat firstStatus {};
  struct stat secondStatus {};
  if (::stat(first.c_str(), &firstStatus) != 0 || ::stat(second.c_str(), &secondStatus) != 0) return false;
  return firstStatus.st_dev == secondStatus.st_dev && firstStatus.st_ino == secondStatus.st_ino;
}

FileRead ReadWholeFile(const std::string& path, std::uint64_t mostBytes) {
  FileOpening opening = OpenForReading(path);
  if (!opening.file) return ReadFailure(opening.problem);
  const std::uint64_t size = opening.file->Size();
  if (size > mostBytes) return ReadFailure("more than " + std::to_string(mostBytes) + " bytes, the most that is read");
  std::vector<std::uint8_t> bytes;
  try {
    bytes.resize(static_cast<std::size_t>(size));
  } catch (const std::exception&) {
    return ReadFailure("no memory for the file");
  }
  if (!opening.file->ReadAt(0, bytes.data(), size)) return ReadFailure(opening.file->Problem());
  return {std::move(bytes), {}};
}

ReplacementStart BeginReplacement(const std::string& path) {
  // A file size limit must end in a failed write that we clean up after,
  // not in the process being killed halfway.
  std::signal(SIGXFSZ, SIG_IGN);

  const auto target = FinalTarget(path);
  if (!target) return {nullptr, std::strerror(ELOOP)};
  struct stat existing {};
  const bool exists = ::stat(target->c_str(), &existing) == 0;
  if (exists) {
    if (const auto problem = WhyNotWritable(existing, *target)) return {nullptr, *problem};
  }
  std::string temporary;
  const int fd = CreateTemporaryBeside(*target, temporary);
  if (fd < 0) return {nullptr, LastError()};
  auto replacement = std::make_unique<TemporaryReplacement>(*target, temporary, fd);
  if (exists) {
    // Only a privileged user can give the file back to its owner; for anyone
    // else it is theirs already, so a failure here changes nothing.
    [[maybe_unused]] const int ignored = ::fchown(fd, existing.st_uid, existing.st_gid);
    if (::fchmod(fd, existing.st_mode & kPermissionBits) != 0) return {nullptr, LastError()};
  }
  return {std::move(replacement), {}};
}

FileWrite ReplaceFileContents(const std::string& path, const std::uint8_t* data, std::uint64_t size) {
  ReplacementStart start = BeginReplacement(path);
  if (!start.replacement) return {false, start.problem};
  while (size > 0) {
    const auto piece = static_cast<std::size_t>(std::min(size, kMostBytesPerCall));
    if (!start.replacement->Write(reinterpret_cast<const char*>(data), piece)) {
      return {false, start.replacement->Problem()};
    }
    data += piece;
    size -= piece;
  }
  return start.replacement->Commit();
}

}  // namespace strixel

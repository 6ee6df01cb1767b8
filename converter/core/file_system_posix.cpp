#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>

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
constexpr std::uint64_t kMostBytesPerCall = std::uint64_t{1} << 30;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  // Closing is part of writing: its failure is a failed write.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, const std::uint8_t* data, std::uint64_t size) {
  while (size > 0) {
    const auto chunk = static_cast<std::size_t>(std::min(size, kMostBytesPerCall));
    const ssize_t written = ::write(fd, data, chunk);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) return false;
    data += written;
    size -= static_cast<std::uint64_t>(written);
  }
  return true;
}

bool ReadAll(int fd, std::uint8_t* data, std::uint64_t size) {
  while (size > 0) {
    const auto chunk = static_cast<std::size_t>(std::min(size, kMostBytesPerCall));
    const ssize_t count = ::read(fd, data, chunk);
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (count == 0) {  // the file shrank while it was read
      errno = 0;
      return false;
    }
    data += count;
    size -= static_cast<std::uint64_t>(count);
  }
  return true;
}

std::string FolderOf(const std::string& path) { return std::string(paths::FolderPart(path)); }

std::string NameOf(const std::string& path) { return std::string(paths::FileNamePart(path)); }

std::string LastError() { return std::strerror(errno); }

FileRead ReadFailure(std::string problem) { return {std::nullopt, std::move(problem)}; }
FileWrite WriteFailure(std::string problem) { return {false, std::move(problem)}; }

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
    path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
  }
  return std::nullopt;
}

struct TemporaryFile {
  std::string path;
  int fd = -1;
};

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

std::optional<TemporaryFile> CreateTemporaryBeside(const std::string& target) {
  std::random_device entropy;
  std::mt19937_64 random(static_cast<std::uint64_t>(entropy()) << 32 ^ entropy());
  const std::string stem = FolderOf(target) + "/." + NameOf(target).substr(0, kMostNameBytesKept) + ".";
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    const std::string candidate = stem + std::to_string(random() % 1000000000u) + ".tmp";
    const int fd = CreateRegistered(candidate);
    if (fd >= 0) return TemporaryFile{candidate, fd};
    if (errno != EEXIST) break;
  }
  return std::nullopt;
}

// A file without any write permission is read-only even for root, as it is
// for everybody on the platforms where a read-only flag exists.
bool IsWritableFile(const struct stat& status, const std::string& path) {
  if (!S_ISREG(status.st_mode)) return false;
  if ((status.st_mode & kAnyWriteBit) == 0) return false;
  return ::access(path.c_str(), W_OK) == 0;
}

bool WriteFlushClose(FileDescriptor& file, const std::uint8_t* data, std::uint64_t size) {
  return WriteAll(file.Get(), data, size) && ::fsync(file.Get()) == 0 && file.Close();
}

}  // namespace

FileRead ReadWholeFile(const std::string& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!file.Valid()) return ReadFailure(LastError());
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0) return ReadFailure(LastError());
  if (S_ISDIR(status.st_mode)) return ReadFailure(std::strerror(EISDIR));
  if (!S_ISREG(status.st_mode)) return ReadFailure("not a regular file");
  // Writers that lock the file keep us out, and we keep them out meanwhile.
  if (::flock(file.Get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    return ReadFailure("the file is locked by another program");
  }
  LargeBuffer bytes;
  const auto size = static_cast<std::uint64_t>(status.st_size);
  if (!bytes.Allocate(size)) return ReadFailure("no memory for the file");
  if (!ReadAll(file.Get(), bytes.Data(), size)) return ReadFailure(errno != 0 ? LastError() : "the file shrank");
  return {std::move(bytes), {}};
}

FileWrite ReplaceFileContents(const std::string& path, const std::uint8_t* data, std::uint64_t size) {
  // A file size limit must end in a failed write that we clean up after,
  // not in the process being killed halfway.
  std::signal(SIGXFSZ, SIG_IGN);

  const auto target = FinalTarget(path);
  if (!target) return WriteFailure(std::strerror(ELOOP));
  struct stat existing {};
  const bool exists = ::stat(target->c_str(), &existing) == 0;
  if (exists && !IsWritableFile(existing, *target)) {
    return WriteFailure(S_ISDIR(existing.st_mode) ? std::strerror(EISDIR) : "the file is read-only");
  }

  auto temporary = CreateTemporaryBeside(*target);
  if (!temporary) return WriteFailure(LastError());
  FileDescriptor file(temporary->fd);
  if (exists) {
    // Only a privileged user can give the file back to its owner; for anyone
    // else it is theirs already, so a failure here changes nothing.
    [[maybe_unused]] const int ignored = ::fchown(file.Get(), existing.st_uid, existing.st_gid);
  }
  const bool keptMode = !exists || ::fchmod(file.Get(), existing.st_mode & kPermissionBits) == 0;
  if (keptMode && WriteFlushClose(file, data, size) && ::rename(temporary->path.c_str(), target->c_str()) == 0) {
    ForgetTemporaryFile();
    return {true, {}};
  }
  const std::string problem = LastError();
  ::unlink(temporary->path.c_str());
  ForgetTemporaryFile();
  return WriteFailure(problem);
}

FileWrite WriteToStandardOutput(const std::uint8_t* data, std::uint64_t size) {
  if (!WriteAll(STDOUT_FILENO, data, size)) return WriteFailure(LastError());
  return {true, {}};
}

}  // namespace strixel

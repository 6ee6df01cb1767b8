#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <random>
#include <utility>

#include "descriptors.h"
#include "files.h"
#include "interrupt_cleanup.h"
#include "path_rules.h"

namespace platform {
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

std::string LastError() { return std::strerror(errno); }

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
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kNewFileMode);
  const int openError = errno;
  if (descriptor >= 0) RegisterTemporaryFile(path);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = openError;
  return descriptor;
}

// A name of its own beside the target, hidden and recognisably temporary.
int CreateTemporaryBeside(const std::string& target, std::string& path) {
  std::random_device entropy;
  std::mt19937_64 random(static_cast<std::uint64_t>(entropy()) << 32 ^ entropy());
  const std::string name(paths::FileNamePart(target));
  const std::string stem = std::string(paths::FolderPart(target)) + "/." + name.substr(0, kMostNameBytesKept) + ".";
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    path = stem + std::to_string(random() % 1000000000u) + ".tmp";
    const int descriptor = CreateRegistered(path);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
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

LockedOpening NotOpened(std::string problem) { return {FileDescriptor(), 0, std::move(problem)}; }

FileRead ReadFailure(std::string problem) { return {std::nullopt, std::move(problem)}; }

}  // namespace

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    if (Valid()) ::close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

FileDescriptor::~FileDescriptor() {
  if (Valid()) ::close(descriptor_);
}

bool FileDescriptor::Close() { return ::close(std::exchange(descriptor_, -1)) == 0; }

LockedOpening OpenLockedForReading(const std::string& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!file.Valid()) return NotOpened(LastError());
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0) return NotOpened(LastError());
  if (S_ISDIR(status.st_mode)) return NotOpened(std::strerror(EISDIR));
  if (!S_ISREG(status.st_mode)) return NotOpened("not a regular file");
  if (::flock(file.Get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    return NotOpened("the file is locked by another program");
  }
  return {std::move(file), static_cast<std::uint64_t>(status.st_size), {}};
}

std::string ReadAt(int descriptor, std::uint64_t offset, std::uint8_t* into, std::uint64_t count) {
  while (count > 0) {
    const auto chunk = static_cast<std::size_t>(std::min(count, kMostBytesPerCall));
    const ssize_t got = ::pread(descriptor, into, chunk, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return LastError();
    if (got == 0) return "the file shrank while it was read";
    into += got;
    offset += static_cast<std::uint64_t>(got);
    count -= static_cast<std::uint64_t>(got);
  }
  return {};
}

FileRead ReadWholeFile(const std::string& path, std::uint64_t mostBytes) {
  const LockedOpening opening = OpenLockedForReading(path);
  if (!opening.file.Valid()) return ReadFailure(opening.problem);
  if (opening.size > mostBytes) {
    return ReadFailure("more than " + std::to_string(mostBytes) + " bytes, the most that is read");
  }
  std::vector<std::uint8_t> bytes;
  try {
    bytes.resize(static_cast<std::size_t>(opening.size));
  } catch (const std::exception&) {
    return ReadFailure("no memory for the file");
  }
  if (std::string problem = ReadAt(opening.file.Get(), 0, bytes.data(), opening.size); !problem.empty()) {
    return ReadFailure(std::move(problem));
  }
  return {std::move(bytes), {}};
}

FileReplacement::FileReplacement(std::string target, std::string temporary, FileDescriptor file)
    : target_(std::move(target)), temporary_(std::move(temporary)), file_(std::move(file)) {}

FileReplacement::~FileReplacement() {
  if (committed_) return;
  ::unlink(temporary_.c_str());
  ForgetTemporaryFile();
}

bool FileReplacement::Write(const char* data, std::size_t size) {
  const int error = WriteAll(file_.Get(), data, size);
  if (error != 0) SetProblem(std::strerror(error));
  return error == 0;
}

bool FileReplacement::WriteAt(std::uint64_t offset, const char* data, std::size_t size) {
  const int error = WriteAll(file_.Get(), data, size, offset);
  if (error != 0) SetProblem(std::strerror(error));
  return error == 0;
}

FileWrite FileReplacement::Commit() {
  if (::fsync(file_.Get()) != 0 || !file_.Close() || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    SetProblem(LastError());
    return {false, Problem()};
  }
  committed_ = true;
  ForgetTemporaryFile();
  return {true, {}};
}

std::string FileReplacement::Problem() const {
  const std::lock_guard lock(problemMutex_);
  return problem_;
}

// Pieces of one text may be written on two threads at once.
void FileReplacement::SetProblem(std::string problem) {
  const std::lock_guard lock(problemMutex_);
  problem_ = std::move(problem);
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
  const int descriptor = CreateTemporaryBeside(*target, temporary);
  if (descriptor < 0) return {nullptr, LastError()};
  auto replacement = std::make_unique<FileReplacement>(*target, temporary, FileDescriptor(descriptor));
  if (exists) {
    // Only a privileged user can give the file back to its owner; for anyone
    // else it is theirs already, so a failure here changes nothing.
    [[maybe_unused]] const int ignored = ::fchown(descriptor, existing.st_uid, existing.st_gid);
    if (::fchmod(descriptor, existing.st_mode & kPermissionBits) != 0) return {nullptr, LastError()};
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

}  // namespace platform

/*
 * Gives StreamIo its reads and writes over the streams a test supplies. Standard input is drained
 * through its stream buffer in 64 KiB chunks. Faked files are answered from memory and all others
 * from the system. Each write to output is put and synced at once, so a failure shows on that
 * call. A std::ios_base::failure thrown by a buffer becomes an errno, and the errno becomes its
 * generic message.
 */
#include <cerrno>
#include <system_error>
#include <vector>

#include "command_io.h"

namespace cli {
namespace {

constexpr std::streamsize kChunkBytes = 64 * 1024;

// The errno that a stream failure stands for; EIO where it names none.
int ErrorNumberOf(const std::ios_base::failure& failure) {
  const std::error_code code = failure.code();
  const bool fromSystem = code.category() == std::generic_category() || code.category() == std::system_category();
  // A code from any other category, or a system code of 0, gives EIO.
  return fromSystem && code.value() != 0 ? code.value() : EIO;
}

}  // namespace

InputRead StreamIo::ReadStandardInput(std::uint64_t mostBytes) {
  // Reading from the buffer itself bypasses in_'s state flags and exception mask, so only a buffer
  // that throws can make the read fail.
  std::streambuf* buffer = in_.rdbuf();
  if (buffer == nullptr) return {std::nullopt, std::generic_category().message(EBADF)};
  std::string text;
  std::vector<char> chunk(static_cast<std::size_t>(kChunkBytes));
  try {
    for (std::streamsize got; (got = buffer->sgetn(chunk.data(), kChunkBytes)) > 0;) {
      text.append(chunk.data(), static_cast<std::size_t>(got));
      // The limit is checked after each chunk, so at most one chunk past it is held before
      // refusing. A mostBytes of 0 refuses any input that is not empty.
      if (text.size() > mostBytes) return {std::nullopt, TooLargeReason(mostBytes), true};
    }
  } catch (const std::ios_base::failure& failure) {
    return {std::nullopt, std::generic_category().message(ErrorNumberOf(failure))};
  }
  return {std::move(text), {}};
}

InputRead StreamIo::ReadFile(const std::string& path, std::uint64_t mostBytes) {
  const auto faked = fakedFiles_.find(path);
  if (faked == fakedFiles_.end()) return ReadNamedFile(path, mostBytes);
  const FakedFile& file = faked->second;
  // A faked error is reported before any size check.
  if (file.error != 0) return {std::nullopt, std::generic_category().message(file.error)};
  if (file.text.size() > mostBytes) return {std::nullopt, TooLargeReason(mostBytes), true};
  return {file.text, {}};
}

std::optional<platform::MappedFile> StreamIo::MapFile(const std::string& path, std::uint64_t mostBytes) {
  // A faked file is never mapped. The empty result sends the caller to ReadFile, which finds the
  // fake.
  if (fakedFiles_.contains(path)) return std::nullopt;
  return platform::MappedFile::Map(path.c_str(), mostBytes);
}

int StreamIo::WriteOutput(std::string_view text) {
  std::streambuf* buffer = out_.rdbuf();
  if (buffer == nullptr) return EBADF;
  try {
    // A short count from sputn and a failing pubsync both give EIO.
    if (buffer->sputn(text.data(), static_cast<std::streamsize>(text.size())) !=
            static_cast<std::streamsize>(text.size()) ||
        buffer->pubsync() != 0) {
      return EIO;
    }
  } catch (const std::ios_base::failure& failure) {
    return ErrorNumberOf(failure);
  }
  return 0;
}

void StreamIo::WriteStandardError(std::string_view text) {
  // Failures are ignored here, since standard error is best effort.
  err_.write(text.data(), static_cast<std::streamsize>(text.size()));
  err_.flush();
}

}  // namespace cli

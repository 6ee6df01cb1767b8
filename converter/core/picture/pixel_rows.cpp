#include "pixel_rows.h"

#include <algorithm>
#include <exception>

#include "file_system.h"
#include "memory.h"

namespace strixel {
namespace {

// Source bytes read at once: long reads, yet few enough to stay in the
// processor's cache and to cost few page faults.
constexpr std::uint64_t kMostHeldBytes = std::uint64_t{128} << 10;

}  // namespace

std::optional<RowBlock> MemoryRows::Rows(std::uint32_t firstRow, std::uint32_t rowCount, std::uint64_t firstByte,
                                         std::uint64_t) const {
  const RowLayout& layout = Layout();
  if (rowCount == 0) return RowBlock{file_.data(), 0, firstRow};
  // The decoder made sure that every row lies inside the file.
  const auto step = static_cast<std::int64_t>(layout.stride);
  return RowBlock{file_.data() + layout.RowOffset(firstRow) + firstByte, layout.topDown ? step : -step, firstRow};
}

std::unique_ptr<PixelRows> MemoryRows::Another() const { return std::make_unique<MemoryRows>(Layout(), file_); }

FileRows::FileRows(RowLayout layout, std::shared_ptr<ReadableFile> file) : PixelRows(layout), file_(std::move(file)) {}

// Both read the same open file, which reads at an offset without moving.
std::unique_ptr<PixelRows> FileRows::Another() const { return std::make_unique<FileRows>(Layout(), file_); }

FileRows::~FileRows() = default;

std::string FileRows::Problem() const { return file_->Problem(); }

bool FileRows::HoldsWholeRows(std::uint32_t firstRow, std::uint32_t rowCount) const {
  return heldCount_ != 0 && firstRow >= heldFirst_ &&
         std::uint64_t{firstRow} + rowCount <= std::uint64_t{heldFirst_} + heldCount_;
}

// Rows that follow each other on the display lie next to each other in the
// file, the first of them last in a bottom-up file.
bool FileRows::ReadWholeRows(std::uint32_t firstRow, std::uint32_t rowCount) const {
  const RowLayout& layout = Layout();
  const std::uint64_t ahead = std::max<std::uint64_t>(rowCount, kMostHeldBytes / layout.stride);
  const auto count = static_cast<std::uint32_t>(std::min<std::uint64_t>(ahead, layout.height - firstRow));
  const std::uint64_t bytes = std::uint64_t{count} * layout.stride;
  const std::uint64_t fileStart = layout.topDown ? layout.RowOffset(firstRow) : layout.RowOffset(firstRow + count - 1);
  heldCount_ = 0;
  if (!TryResize(buffer_, bytes) || !file_->ReadAt(fileStart, buffer_.data(), bytes)) return false;
  heldFirst_ = firstRow;
  heldCount_ = count;
  heldFileStart_ = fileStart;
  return true;
}

std::optional<RowBlock> FileRows::ReadRowPieces(std::uint32_t firstRow, std::uint32_t rowCount, std::uint64_t firstByte,
                                                std::uint64_t byteCount) const {
  const RowLayout& layout = Layout();
  heldCount_ = 0;
  if (!TryResize(buffer_, std::uint64_t{rowCount} * byteCount)) return std::nullopt;
  for (std::uint32_t i = 0; i < rowCount; ++i) {
    if (!file_->ReadAt(layout.RowOffset(firstRow + i) + firstByte, buffer_.data() + i * byteCount, byteCount)) {
      return std::nullopt;
    }
  }
  return RowBlock{buffer_.data(), static_cast<std::int64_t>(byteCount), firstRow};
}

std::optional<RowBlock> FileRows::Rows(std::uint32_t firstRow, std::uint32_t rowCount, std::uint64_t firstByte,
                                       std::uint64_t byteCount) const {
  const RowLayout& layout = Layout();
  if (rowCount == 0 || byteCount == 0 || layout.stride == 0) return RowBlock{buffer_.data(), 0, firstRow};
  // Rows too wide to hold a block of are read in pieces, only the bytes asked for.
  if (std::uint64_t{rowCount} * layout.stride > kMostHeldBytes) {
    return ReadRowPieces(firstRow, rowCount, firstByte, byteCount);
  }
  if (!HoldsWholeRows(firstRow, rowCount) && !ReadWholeRows(firstRow, rowCount)) return std::nullopt;
  const auto step = static_cast<std::int64_t>(layout.stride);
  const std::uint8_t* first = buffer_.data() + (layout.RowOffset(firstRow) - heldFileStart_) + firstByte;
  return RowBlock{first, layout.topDown ? step : -step, firstRow};
}

}  // namespace strixel

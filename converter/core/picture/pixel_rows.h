#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace strixel {

// Where the rows of a one-bit picture lie in its file: each row `stride`
// bytes from `pixelOffset`, the leftmost pixel in the top bit of its first
// byte, the bottom row first unless `topDown`.
struct RowLayout {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint64_t pixelOffset = 0;
  std::uint64_t stride = 0;
  bool topDown = false;

  // Where row y, counted from the top of the picture as displayed, starts.
  std::uint64_t RowOffset(std::uint32_t y) const {
    const std::uint64_t fileRow = topDown ? y : height - 1u - std::uint64_t{y};
    return pixelOffset + fileRow * stride;
  }
};

// A block of rows as the display shows them: row `first` + i starts at
// `start` + i * `step` bytes, bytes counted from the first byte asked for.
struct RowBlock {
  const std::uint8_t* start = nullptr;
  std::int64_t step = 0;
  std::uint32_t first = 0;

  const std::uint8_t* Row(std::uint32_t y) const { return start + (static_cast<std::int64_t>(y - first)) * step; }
};

// The pixel rows of a one-bit picture, read a block at a time so that a
// conversion holds only the rows it works on. A block stays readable until
// the next one is asked for.
class PixelRows {
 public:
  explicit PixelRows(RowLayout layout) : layout_(layout) {}
  virtual ~PixelRows() = default;
  PixelRows(const PixelRows&) = delete;
  PixelRows& operator=(const PixelRows&) = delete;

  const RowLayout& Layout() const { return layout_; }

  // Bytes [firstByte, firstByte + byteCount) of rows [firstRow, firstRow +
  // rowCount); nothing when they cannot be read or held.
  virtual std::optional<RowBlock> Rows(std::uint32_t firstRow, std::uint32_t rowCount, std::uint64_t firstByte,
                                       std::uint64_t byteCount) const = 0;
  // Why the last block could not be had.
  virtual std::string Problem() const { return {}; }
  // Rows of the same picture with blocks of their own, for another thread;
  // nothing when there can be none. They may not outlive these.
  virtual std::unique_ptr<PixelRows> Another() const { return nullptr; }

 private:
  RowLayout layout_;
};

// Rows of a file whose bytes are all in memory: borrowed, when they
// outlive the rows, or owned.
class MemoryRows : public PixelRows {
 public:
  MemoryRows(RowLayout layout, std::span<const std::uint8_t> file) : PixelRows(layout), file_(file) {}
  MemoryRows(RowLayout layout, std::vector<std::uint8_t> file)
      : PixelRows(layout), owned_(std::move(file)), file_(owned_) {}

  std::optional<RowBlock> Rows(std::uint32_t firstRow, std::uint32_t rowCount, std::uint64_t firstByte,
                               std::uint64_t byteCount) const override;
  std::unique_ptr<PixelRows> Another() const override;

 private:
  std::vector<std::uint8_t> owned_;
  std::span<const std::uint8_t> file_;
};

class ReadableFile;

// Rows read from the file as they are asked for. A block of whole rows is
// read together with the rows that follow it, up to a bound, so that a
// conversion reads a large piece at a time and holds no more than that.
class FileRows : public PixelRows {
 public:
  FileRows(RowLayout layout, std::shared_ptr<ReadableFile> file);
  ~FileRows() override;
  std::string Problem() const override;

  std::optional<RowBlock> Rows(std::uint32_t firstRow, std::uint32_t rowCount, std::uint64_t firstByte,
                               std::uint64_t byteCount) const override;
  std::unique_ptr<PixelRows> Another() const override;

 private:
  bool HoldsWholeRows(std::uint32_t firstRow, std::uint32_t rowCount) const;
  bool ReadWholeRows(std::uint32_t firstRow, std::uint32_t rowCount) const;
  std::optional<RowBlock> ReadRowPieces(std::uint32_t firstRow, std::uint32_t rowCount, std::uint64_t firstByte,
                                        std::uint64_t byteCount) const;

  std::shared_ptr<ReadableFile> file_;
  mutable std::vector<std::uint8_t> buffer_;
  // Rows [heldFirst_, heldFirst_ + heldCount_) whole, as the file stores them.
  mutable std::uint32_t heldFirst_ = 0;
  mutable std::uint32_t heldCount_ = 0;
  mutable std::uint64_t heldFileStart_ = 0;
};

}  // namespace strixel

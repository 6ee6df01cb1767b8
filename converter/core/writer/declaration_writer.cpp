#include "declaration_writer.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "chunk_pipeline.h"
#include "coded_writer.h"
#include "memory.h"
#include "progress.h"

namespace strixel {
namespace {

// The pieces handed to the sink: big enough that writing them costs little,
// small enough to stay in the processor's cache while they are built.
constexpr std::size_t kChunkBytes = std::size_t{256} << 10;
// Room past a piece's nominal end: a byte listing may store a few bytes
// beyond where it ends, and a unit's brace or the start of a separator may
// be appended to a full piece before it is handed over. Any amount above
// kListingOverrun would do; 64 keeps most appends from splitting.
constexpr std::size_t kChunkSlack = 64;
static_assert(kChunkSlack > kListingOverrun);
constexpr std::size_t kSmallestChunk = 64;
constexpr std::size_t kListedByteStore = kListingOverrun + 1;

// Formats the bytes that the producer hands over into pieces for the sink.
class DeclarationWriter : public ByteVisitor {
 public:
  DeclarationWriter(const DeclarationLayout& layout, TextSink& sink, ConversionProgress* progress,
                    std::size_t mostChunkBytes)
      : layout_(layout),
        chunkBytes_(static_cast<std::size_t>(
            std::clamp<std::uint64_t>(layout.Size(), kSmallestChunk, std::max(kSmallestChunk, mostChunkBytes)))),
        pipeline_(sink, chunkBytes_ + kChunkSlack),
        progress_(progress) {}

  bool Start() {
    if (!pipeline_.Allocate()) return false;
    if (progress_ != nullptr) progress_->Start(layout_.Size());
    return Append(layout_.Head());
  }

  bool BeginUnit(std::uint64_t unit) override {
    unitEmpty_ = true;
    if (unit != 0 && !Append(layout_.UnitSeparator())) return false;
    return !layout_.Braced() || Append(kUnitOpen);
  }

  bool Bytes(const std::uint8_t* bytes, std::uint64_t count) override {
    while (count > 0) {
      if (used_ + kListedByteStore > chunkBytes_ && !Flush()) return false;
      const std::uint64_t batch = std::min<std::uint64_t>(count, (chunkBytes_ - used_) / kListedByteLength);
      char* chunk = pipeline_.Chunk();
      used_ = static_cast<std::size_t>(ListBytes(chunk + used_, bytes, batch, unitEmpty_) - chunk);
      bytes += batch;
      count -= batch;
    }
    return true;
  }

  bool EndUnit() override { return !layout_.Braced() || Append(kUnitClose); }

  bool Finish() {
    if (!Append(layout_.Tail()) || !Flush(true)) return false;
    if (pipeline_.Drain()) return true;
    sinkFailed_ = true;
    return false;
  }

  bool SinkFailed() const { return sinkFailed_; }

 private:
  bool Append(char c) { return Append(std::string_view(&c, 1)); }

  bool Append(std::string_view text) {
    while (!text.empty()) {
      if (used_ >= chunkBytes_ && !Flush()) return false;
      const std::size_t part = std::min(text.size(), chunkBytes_ + kChunkSlack - used_);
      std::memcpy(pipeline_.Chunk() + used_, text.data(), part);
      used_ += part;
      text.remove_prefix(part);
    }
    return true;
  }

  bool Flush(bool last = false) {
    if (progress_ != nullptr && progress_->CancelRequested()) return false;
    if (!pipeline_.Submit(used_, last)) {
      sinkFailed_ = true;
      return false;
    }
    written_ += used_;
    used_ = 0;
    if (progress_ != nullptr) progress_->Reach(written_);
    return true;
  }

  const DeclarationLayout& layout_;
  // A text smaller than a whole piece needs a smaller one.
  const std::size_t chunkBytes_;
  ChunkPipeline pipeline_;
  ConversionProgress* progress_;
  std::size_t used_ = 0;
  std::uint64_t written_ = 0;
  bool unitEmpty_ = true;
  bool sinkFailed_ = false;
};

// Where a long text is cut so that its pieces can be made and written apart
// from each other: every byte takes the same room, so where each piece
// starts is known before any is made. A piece is a run of whole units, or,
// where one unit's text is longer than a piece, a run of its bytes.
class TextPieces {
 public:
  TextPieces(const DeclarationLayout& layout, std::uint64_t mostPieceBytes)
      : layout_(layout),
        shape_(layout.Shape()),
        unitStride_(layout.UnitStride()),
        unitsPerPiece_(std::max<std::uint64_t>(1, mostPieceBytes / unitStride_)),
        // Slices of a column-byte unit start at a whole source byte.
        bytesPerSlice_(std::max<std::uint64_t>(kPixelsPerByte,
                                               mostPieceBytes / kListedByteLength / kPixelsPerByte * kPixelsPerByte)),
        sliced_(unitStride_ > mostPieceBytes && shape_.bytesPerUnit > bytesPerSlice_),
        slicesPerUnit_(sliced_ ? (shape_.bytesPerUnit + bytesPerSlice_ - 1) / bytesPerSlice_ : 1) {}

  std::uint64_t Count() const {
    return sliced_ ? shape_.units * slicesPerUnit_ : (shape_.units + unitsPerPiece_ - 1) / unitsPerPiece_;
  }

  UnitRange Range(std::uint64_t piece) const {
    if (!sliced_) {
      const std::uint64_t first = piece * unitsPerPiece_;
      return {first, std::min(shape_.units, first + unitsPerPiece_)};
    }
    const std::uint64_t unit = piece / slicesPerUnit_;
    const std::uint64_t firstByte = piece % slicesPerUnit_ * bytesPerSlice_;
    return {unit, unit + 1, firstByte, std::min(shape_.bytesPerUnit, firstByte + bytesPerSlice_)};
  }

  // Where the piece's text starts; the last piece's ends with the text.
  std::uint64_t Offset(std::uint64_t piece) const {
    if (piece >= Count()) return layout_.Size();
    const UnitRange range = Range(piece);
    return layout_.ByteOffset(range.firstUnit, range.firstByte);
  }

  // The room that the longest piece's text may take.
  std::uint64_t MostPieceSize() const {
    const std::uint64_t body = sliced_ ? layout_.MostUnitPartSize(bytesPerSlice_) : unitsPerPiece_ * unitStride_;
    return body + layout_.Head().size() + layout_.Tail().size();
  }

 private:
  const DeclarationLayout& layout_;
  const UnitShape shape_;
  const std::uint64_t unitStride_;
  const std::uint64_t unitsPerPiece_;
  const std::uint64_t bytesPerSlice_;
  const bool sliced_;
  const std::uint64_t slicesPerUnit_;
};

// Makes the text of one piece at a time, in memory of its own.
class PieceWriter : public ByteVisitor {
 public:
  PieceWriter(const DeclarationLayout& layout, char* room) : layout_(layout), room_(room) {}

  std::size_t Make(const SourcePicture& picture, const PixelRows& rows, const ByteForm& form, const TextPieces& pieces,
                   std::uint64_t piece, ProduceResult& result) {
    const UnitRange range = pieces.Range(piece);
    used_ = 0;
    // A piece that starts inside a unit follows one of its bytes.
    unitEmpty_ = range.firstByte == 0;
    if (piece == 0) Append(layout_.Head());
    result = ProduceUnits(picture, rows, form, range, *this);
    if (piece + 1 == pieces.Count()) Append(layout_.Tail());
    return used_;
  }

  bool BeginUnit(std::uint64_t unit) override {
    unitEmpty_ = true;
    if (unit != 0) Append(layout_.UnitSeparator());
    if (layout_.Braced()) Append(std::string_view(&kUnitOpen, 1));
    return true;
  }
  bool Bytes(const std::uint8_t* bytes, std::uint64_t count) override {
    used_ = static_cast<std::size_t>(ListBytes(room_ + used_, bytes, count, unitEmpty_) - room_);
    return true;
  }
  bool EndUnit() override {
    if (layout_.Braced()) Append(std::string_view(&kUnitClose, 1));
    return true;
  }

 private:
  void Append(std::string_view text) {
    std::memcpy(room_ + used_, text.data(), text.size());
    used_ += text.size();
  }

  const DeclarationLayout& layout_;
  char* room_;
  std::size_t used_ = 0;
  bool unitEmpty_ = true;
};

// Two threads that each make and write half of the pieces: one makes its
// next piece while the other's is written, and neither hands its text to
// the other, which would cost more than it saves.
class ParallelWriting {
 public:
  ParallelWriting(const SourcePicture& picture, const DeclarationLayout& layout, const ByteForm& form, TextSink& sink,
                  ConversionProgress* progress, std::uint64_t mostPieceBytes)
      : picture_(picture),
        layout_(layout),
        form_(form),
        sink_(sink),
        progress_(progress),
        pieces_(layout, mostPieceBytes) {}

  WriteResult Run() {
    const std::uint64_t count = pieces_.Count();
    const std::unique_ptr<PixelRows> otherRows = picture_.rows->Another();
    if (otherRows == nullptr || count < 2) return WriteResult::NoMemory;
    if (progress_ != nullptr) progress_->Start(layout_.Size());
    try {
      std::thread other([&] { WritePieces(*otherRows, count / 2, count, false); });
      WritePieces(*picture_.rows, 0, count / 2, true);
      other.join();
    } catch (const std::system_error&) {
      return WriteResult::NoMemory;
    }
    if (failure_) return *failure_;
    if (progress_ != nullptr) progress_->Reach(layout_.Size());
    return WriteResult::Written;
  }

 private:
  void WritePieces(const PixelRows& rows, std::uint64_t first, std::uint64_t end, bool reports) {
    const auto room = TryAllocate(pieces_.MostPieceSize() + kChunkSlack);
    if (room == nullptr) return Fail(WriteResult::NoMemory);
    PieceWriter writer(layout_, reinterpret_cast<char*>(room.get()));
    for (std::uint64_t piece = first; piece < end && !stopping_.load(std::memory_order_relaxed); ++piece) {
      if (progress_ != nullptr && progress_->CancelRequested()) return Fail(WriteResult::Cancelled);
      ProduceResult produced = ProduceResult::Produced;
      const std::size_t size = writer.Make(picture_, rows, form_, pieces_, piece, produced);
      if (produced == ProduceResult::SourceUnreadable) return Fail(WriteResult::SourceUnreadable);
      if (produced == ProduceResult::NoMemory) return Fail(WriteResult::NoMemory);
      if (!sink_.WriteAt(pieces_.Offset(piece), reinterpret_cast<const char*>(room.get()), size)) {
        return Fail(WriteResult::SinkFailed);
      }
      const std::uint64_t written = written_.fetch_add(size, std::memory_order_relaxed) + size;
      if (reports && progress_ != nullptr) progress_->Reach(written);
    }
  }

  // The first failure is the one reported; it stops the other thread too.
  void Fail(WriteResult result) {
    const std::lock_guard lock(failureMutex_);
    if (!failure_) failure_ = result;
    stopping_.store(true, std::memory_order_relaxed);
  }

  const SourcePicture& picture_;
  const DeclarationLayout& layout_;
  const ByteForm& form_;
  TextSink& sink_;
  ConversionProgress* progress_;
  const TextPieces pieces_;
  std::atomic<std::uint64_t> written_{0};
  std::atomic<bool> stopping_{false};
  std::mutex failureMutex_;
  std::optional<WriteResult> failure_;
};

// Two threads pay only where there are two processors, a text of several
// pieces and a sink that takes them in any order. The column order needs
// all of a picture's bytes before the first unit and stays on one thread.
bool WritesInParallel(const SourcePicture& picture, const DeclarationLayout& layout, const ByteForm& form,
                      const TextSink& sink, std::uint64_t mostPieceBytes) {
  return sink.WritesAt() && std::thread::hardware_concurrency() > 1 && layout.Size() > 2 * mostPieceBytes &&
         !(form.layout == ByteLayout::Columns && form.columnOrder) && picture.rows != nullptr;
}

WriteResult WriteInOrder(const SourcePicture& picture, const DeclarationLayout& layout, const ByteForm& form,
                         TextSink& sink, ConversionProgress* progress, std::size_t chunkBytes) {
  DeclarationWriter writer(layout, sink, progress, chunkBytes);
  const auto stopped = [&] { return writer.SinkFailed() ? WriteResult::SinkFailed : WriteResult::Cancelled; };
  if (!writer.Start()) return writer.SinkFailed() ? WriteResult::SinkFailed : WriteResult::NoMemory;
  switch (ProduceBytes(picture, form, writer)) {
    case ProduceResult::Produced: break;
    case ProduceResult::Stopped: return stopped();
    case ProduceResult::SourceUnreadable: return WriteResult::SourceUnreadable;
    case ProduceResult::NoMemory: return WriteResult::NoMemory;
  }
  return writer.Finish() ? WriteResult::Written : stopped();
}

}  // namespace

WriteResult WriteDeclaration(const SourcePicture& picture, std::string_view arrayName, const DeclarationForm& form,
                             TextSink& sink, ConversionProgress* progress) {
  return WriteDeclaration(picture, arrayName, form, sink, progress, kChunkBytes);
}

WriteResult WriteDeclaration(const SourcePicture& picture, std::string_view arrayName, const DeclarationForm& form,
                             TextSink& sink, ConversionProgress* progress, std::size_t pieceBytes) {
  if (form.compression == Compression::Rle && form.style == DeclarationStyle::Array) {
    return WriteCodedDeclaration(picture, arrayName, form, sink);
  }
  const DeclarationLayout layout(arrayName, form, picture.width, picture.height);
  if (WritesInParallel(picture, layout, form.bytes, sink, pieceBytes)) {
    const WriteResult result = ParallelWriting(picture, layout, form.bytes, sink, progress, pieceBytes).Run();
    // Short of memory or of a thread for two at once, it is written again,
    // in order, with less: in the same place, so nothing of the first try
    // is left.
    if (result != WriteResult::NoMemory) return result;
  }
  return WriteInOrder(picture, layout, form.bytes, sink, progress, pieceBytes);
}

}  // namespace strixel

/*
 * Turns a one-bit picture into the text of a C array declaration and hands that text to a sink in
 * pieces. DeclarationLayout works out the fixed head, tail and unit separator, and the exact text
 * size, before anything is written. DeclarationWriter is the ByteVisitor that ProduceBytes feeds:
 * it formats each byte as ",0xAB" into the pipeline's current piece and submits the piece when it
 * is full. WriteDeclaration runs Start, ProduceBytes and Finish in that order and turns each way
 * of stopping into a WriteResult.
 */
#include "declaration_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <vector>

#include "chunk_pipeline.h"
#include "column_bytes.h"
#include "progress.h"

namespace strixel {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kLf = "\n";
constexpr std::string_view kUnitIndent = "  ";
constexpr std::string_view kLinearSuffix = "[]";
constexpr char kByteSeparator = ',';
constexpr char kUnitOpen = '{';
constexpr char kUnitClose = '}';

constexpr std::size_t kHexByteLength = 4;                        // "0xAB"
// Each listed byte takes five characters, but it is stored with an eight-byte copy, so every copy
// runs three bytes past its entry; the next entry overwrites them.
constexpr std::size_t kListedByteLength = kHexByteLength + 1;    // ",0xAB"
constexpr std::size_t kListedByteStore = sizeof(std::uint64_t);  // written 8 at a time
// The pieces handed to the sink: big enough that writing them costs little,
// small enough to stay in the processor's cache while they are built.
constexpr std::size_t kChunkBytes = std::size_t{256} << 10;
// Room past chunkBytes_ for those three overrun bytes, and for Append, which flushes only once the
// piece is full and may fill up to this far.
constexpr std::size_t kChunkSlack = 64;
constexpr std::size_t kSmallestChunk = 64;

// ",0xAB" for every byte, stored so that one 8-byte copy writes it.
struct ListedByteTable {
  // Each entry in memory is the separator, the four hex characters and three zero bytes, so the
  // same entry serves a listed byte and, from its second character, a unit's first byte.
  std::array<std::uint64_t, 256> entries{};
  ListedByteTable() {
    for (unsigned value = 0; value < entries.size(); ++value) {
      char text[kListedByteStore] = {};
      text[0] = kByteSeparator;
      std::memcpy(text + 1, FormatHexByte(value).data(), kHexByteLength);
      std::memcpy(&entries[value], text, sizeof text);
    }
  }
};

const ListedByteTable& ListedBytes() {
  static const ListedByteTable table;
  return table;
}

// Types such as uint8_t come from <stdint.h>, which the header then includes
// itself so that it compiles wherever it is included.
bool IsFixedWidthType(std::string_view type) {
  // "uint8_t" and "int32_t" match, while "char" and a bare "int" do not.
  return (type.starts_with("int") || type.starts_with("uint")) && type.ends_with("_t");
}

std::string SizeCheck(std::string_view name, const DeclarationForm& form) {
  const std::string width = std::string(name) + "_WIDTH";
  const std::string height = std::string(name) + "_HEIGHT";
  // Rows round each row up to whole bytes: width 10 and height 3 give (10 + 7) / 8 * 3 = 6.
  // Columns count one byte for every column of each eight-row band: width 10 and height 16 give 10
  // * (16 / 8) = 20.
  const std::string count =
      form.bytes.layout == ByteLayout::Rows ? "(" + width + " + 7) / 8 * " + height : width + " * (" + height + " / 8)";
  // A negative array size stops the compiler; this works in C99 as in C11
  // and C++11, which have static assertions of their own.
  return "typedef char " + std::string(name) + "_size_check[sizeof(" + std::string(name) + ") == " + count +
         " * sizeof(" + form.type + ") ? 1 : -1];";
}

// Formats the bytes that the producer hands over into pieces for the sink.
class DeclarationWriter : public ByteVisitor {
 public:
  DeclarationWriter(const DeclarationLayout& layout, TextSink& sink, ConversionProgress* progress)
      : layout_(layout),
        chunkBytes_(static_cast<std::size_t>(std::clamp<std::uint64_t>(layout.Size(), kSmallestChunk, kChunkBytes))),
        pipeline_(sink, chunkBytes_ + kChunkSlack),
        progress_(progress) {}

  // Start must run before any bytes arrive. When it fails without a sink failure, the pipeline
  // could not allocate.
  bool Start() {
    if (!pipeline_.Allocate()) return false;
    if (progress_ != nullptr) progress_->Start(layout_.Size());
    return Append(layout_.Head());
  }

  bool BeginUnit(std::uint64_t unit) override {
    // The separator is dropped from a unit's first byte, not from the first byte of the whole
    // array.
    unitEmpty_ = true;
    if (unit != 0 && !Append(layout_.UnitSeparator())) return false;
    return !layout_.Braced() || Append(kUnitOpen);
  }

  bool Bytes(const std::uint8_t* bytes, std::uint64_t count) override {
    const auto& table = ListedBytes().entries;
    while (count > 0) {
      // When used_ + 8 <= chunkBytes_, at least eight bytes are left, so room below is at least 1
      // and the loop always moves forward.
      if (used_ + kListedByteStore > chunkBytes_ && !Flush()) return false;
      if (unitEmpty_) {
        // The first byte of a unit has no separator before it.
        const auto* entry = reinterpret_cast<const char*>(&table[*bytes]);
        std::memcpy(pipeline_.Chunk() + used_, entry + 1, kHexByteLength);
        used_ += kHexByteLength;
        unitEmpty_ = false;
        ++bytes;
        --count;
        continue;
      }
      // Only whole five-character entries are counted before chunkBytes_. The last copy's three
      // extra bytes fall into the slack.
      const std::uint64_t room = (chunkBytes_ - used_) / kListedByteLength;
      const std::uint64_t batch = std::min(count, room);
      char* out = pipeline_.Chunk() + used_;
      for (std::uint64_t i = 0; i < batch; ++i) {
        std::memcpy(out, &table[bytes[i]], kListedByteStore);
        out += kListedByteLength;
      }
      used_ = static_cast<std::size_t>(out - pipeline_.Chunk());
      bytes += batch;
      count -= batch;
    }
    return true;
  }

  bool EndUnit() override { return !layout_.Braced() || Append(kUnitClose); }

  bool Finish() {
    if (!Append(layout_.Tail()) || !Flush(true)) return false;
    // Drain waits for pieces already submitted; its failure is the sink's.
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
    // Cancelling takes effect only at a piece boundary. A false return with sinkFailed_ unset is
    // read as a cancellation.
    if (progress_ != nullptr && progress_->CancelRequested()) return false;
    if (!pipeline_.Submit(used_, last)) {
      sinkFailed_ = true;
      return false;
    }
    // written_ counts the text handed over, and progress measures it against layout_.Size().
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

}  // namespace

// Four units of eight bytes give "[4][8]".
std::string DeclarationSuffix(ArrayForm form, const UnitShape& shape) {
  if (form == ArrayForm::Linear) return std::string(kLinearSuffix);
  std::string suffix = "[";
  suffix += std::to_string(shape.units);
  suffix += "][";
  suffix += std::to_string(shape.bytesPerUnit);
  suffix += "]";
  return suffix;
}

DeclarationLayout::DeclarationLayout(std::string_view arrayName, const DeclarationForm& form, std::uint32_t width,
                                     std::uint32_t height)
    : braced_(form.array == ArrayForm::TwoDimensional), shape_(ShapeOf(form.bytes, width, height)) {
  const std::string_view lineEnd = form.lineFeeds ? kLf : kCrLf;
  const std::string name(arrayName);
  if (IsFixedWidthType(form.type)) head_ += "#include <stdint.h>" + std::string(lineEnd);
  if (form.sizes) {
    head_ += "#define " + name + "_WIDTH " + std::to_string(width) + std::string(lineEnd);
    head_ += "#define " + name + "_HEIGHT " + std::to_string(height) + std::string(lineEnd);
  }
  head_ += "static const " + form.type + " " + name + " " + DeclarationSuffix(form.array, shape_);
  if (!form.attribute.empty()) head_ += " " + form.attribute;
  head_ += " = { ";
  tail_ = " };" + std::string(lineEnd);
  if (form.sizes) tail_ += SizeCheck(arrayName, form) + std::string(lineEnd);
  // With CR LF this is ",\r\n  ", so each unit after the first begins on its own indented line.
  unitSeparator_ = kByteSeparator + std::string(lineEnd) + std::string(kUnitIndent);
}

std::uint64_t DeclarationLayout::BodySize() const {
  // n bytes make n * 5 - 1 characters, plus two braces. For two braced units of three bytes with
  // CR LF: 16 per unit plus one 5-character separator gives 37. With no units, no separator is
  // counted, which keeps the subtraction from wrapping.
  const std::uint64_t unitBytes =
      (shape_.bytesPerUnit == 0 ? 0 : shape_.bytesPerUnit * kListedByteLength - 1) + (braced_ ? 2 : 0);
  const std::uint64_t separators = shape_.units == 0 ? 0 : (shape_.units - 1) * unitSeparator_.size();
  return shape_.units * unitBytes + separators;
}

WriteResult WriteDeclaration(const SourcePicture& picture, std::string_view arrayName, const DeclarationForm& form,
                             TextSink& sink, ConversionProgress* progress) {
  const DeclarationLayout layout(arrayName, form, picture.width, picture.height);
  DeclarationWriter writer(layout, sink, progress);
  // A stop without a sink failure is a cancellation.
  const auto stopped = [&] { return writer.SinkFailed() ? WriteResult::SinkFailed : WriteResult::Cancelled; };
  if (!writer.Start()) return writer.SinkFailed() ? WriteResult::SinkFailed : WriteResult::NoMemory;
  switch (ProduceBytes(picture, form.bytes, writer)) {
    case ProduceResult::Produced: break;
    case ProduceResult::Stopped: return stopped();
    case ProduceResult::SourceUnreadable: return WriteResult::SourceUnreadable;
    case ProduceResult::NoMemory: return WriteResult::NoMemory;
  }
  return writer.Finish() ? WriteResult::Written : stopped();
}

}  // namespace strixel

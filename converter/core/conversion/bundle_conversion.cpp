#include "bundle_conversion.h"

#include <algorithm>
#include <atomic>

#include "array_table.h"
#include "file_system.h"

namespace strixel {
namespace {

// One piece of the header at its place: after the text before it, less its
// first `skipped` bytes (the header names <stdint.h> once, before its first
// array). A sink that takes pieces anywhere gets every piece at its offset,
// so that a long declaration is still made on two threads; any other takes
// them in order.
class PlacedSink : public TextSink {
 public:
  PlacedSink(TextSink& sink, std::uint64_t start, std::uint64_t skipped)
      : sink_(sink), start_(start), skipped_(skipped), end_(skipped) {}

  bool Write(const char* data, std::size_t size) override {
    const std::uint64_t offset = inOrder_;
    inOrder_ += size;
    return Place(offset, data, size);
  }
  bool WritesAt() const override { return sink_.WritesAt(); }
  bool WriteAt(std::uint64_t offset, const char* data, std::size_t size) override { return Place(offset, data, size); }
  std::string Problem() const override { return sink_.Problem(); }

  // Where the header's next piece starts.
  std::uint64_t End() const { return start_ + end_.load() - skipped_; }

 private:
  bool Place(std::uint64_t offset, const char* data, std::size_t size) {
    const std::uint64_t dropped = offset < skipped_ ? std::min<std::uint64_t>(size, skipped_ - offset) : 0;
    data += dropped;
    size -= static_cast<std::size_t>(dropped);
    offset += dropped;
    if (size == 0) return true;
    // Two threads may place pieces at once: the end is the furthest of them.
    for (std::uint64_t end = end_.load(); end < offset + size && !end_.compare_exchange_weak(end, offset + size);) {
    }
    const std::uint64_t at = start_ + offset - skipped_;
    return sink_.WritesAt() ? sink_.WriteAt(at, data, size) : sink_.Write(data, size);
  }

  TextSink& sink_;
  const std::uint64_t start_;
  const std::uint64_t skipped_;
  std::uint64_t inOrder_ = 0;
  std::atomic<std::uint64_t> end_;
};

ConversionOutcome TooMuchText(std::uint64_t most) {
  return OutcomeOf(ConversionResult::DestinationFailed, 0,
                   "the pictures would make more than " + std::to_string(most) + " bytes of text");
}

std::vector<std::string> ArrayNamesOf(const BundleRequest& request) {
  std::vector<std::string> names;
  for (const BundlePicture& picture : request.pictures) names.push_back(picture.arrayName);
  return names;
}

// One picture loaded, checked and written at `textBytes`, the length of the
// text so far, which then counts its text too.
ConversionOutcome WritePicture(const BundleRequest& request, std::size_t index, PictureLoad load, TextSink& sink,
                               std::uint64_t& textBytes, ConversionProgress* progress) {
  const std::string& arrayName = request.pictures[index].arrayName;
  const ConversionOutcome checked = CheckConvertible(load, arrayName, request.form);
  if (checked.result != ConversionResult::Converted) return checked;
  const SourcePicture picture = std::move(*load.picture);
  const std::uint64_t most = DeclarationLayout(arrayName, request.form, picture.width, picture.height).Size();
  if (textBytes + most > request.mostTextBytes) return TooMuchText(request.mostTextBytes);
  PlacedSink declaration(sink, textBytes, index == 0 ? 0 : IncludeLine(request.form).size());
  const WriteResult result = WriteDeclaration(picture, arrayName, request.form, declaration, progress);
  textBytes = declaration.End();
  return OutcomeOfWrite(result, sink.Problem(), picture);
}

}  // namespace

std::optional<NameClash> FindNameClash(const BundleRequest& request) {
  const auto& pictures = request.pictures;
  const std::vector<std::string> tableWords =
      request.tableName ? TableIdentifiers(*request.tableName) : std::vector<std::string>{};
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    if (std::find(tableWords.begin(), tableWords.end(), pictures[i].arrayName) != tableWords.end()) {
      return NameClash{i, i};
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (pictures[j].arrayName == pictures[i].arrayName) return NameClash{j, i};
    }
  }
  return std::nullopt;
}

BundleOutcome WriteBundle(const BundleRequest& request, const BundleLoader& load, TextSink& sink,
                          ConversionProgress* progress) {
  std::uint64_t textBytes = 0;
  for (std::size_t index = 0; index < request.pictures.size(); ++index) {
    ConversionOutcome outcome = WritePicture(request, index, load(index), sink, textBytes, progress);
    if (outcome.result != ConversionResult::Converted) return {std::move(outcome), index};
  }
  const std::size_t after = request.pictures.size();
  if (!request.tableName) return {OutcomeOf(ConversionResult::Converted), after};
  const std::string table = ArrayTableText(*request.tableName, ArrayNamesOf(request), request.form);
  PlacedSink placed(sink, textBytes, 0);
  if (!placed.Write(table.data(), table.size())) {
    return {OutcomeOf(ConversionResult::DestinationFailed, 0, sink.Problem()), after};
  }
  return {OutcomeOf(ConversionResult::Converted), after};
}

BundleOutcome ConvertBundle(const BundleRequest& request, const BundleLoader& load, ConversionProgress* progress) {
  const std::size_t after = request.pictures.size();
  if (auto problem = DestinationNameProblem(request.destinationFileName)) {
    return {OutcomeOf(ConversionResult::DestinationFailed, 0, std::move(*problem)), after};
  }
  // Replacing a source with the header would lose that picture.
  for (std::size_t index = 0; index < request.pictures.size(); ++index) {
    if (NameSameFile(request.pictures[index].sourceFileName, request.destinationFileName)) {
      return {OutcomeOf(ConversionResult::DestinationIsSource, 0, "it is the same file as the source"), index};
    }
  }
  ReplacementStart start = BeginReplacement(request.destinationFileName);
  if (!start.replacement) return {OutcomeOf(ConversionResult::DestinationFailed, 0, start.problem), after};
  BundleOutcome written = WriteBundle(request, load, *start.replacement, progress);
  // An uncommitted replacement leaves the old header as it was.
  if (written.outcome.result != ConversionResult::Converted) return written;
  const FileWrite committed = start.replacement->Commit();
  if (!committed.written) return {OutcomeOf(ConversionResult::DestinationFailed, 0, committed.problem), after};
  return written;
}

}  // namespace strixel

#include <string_view>

#include "cli_inputs.h"
#include "cli_messages.h"
#include "cli_modes.h"
#include "conversion.h"
#include "declaration_writer.h"
#include "sequence_mode.h"
#include "strixel_cli.h"
#include "unpack_bytes.h"

namespace strixel {
namespace {

// Compares the text as it is made with the text that is there, holding
// nothing but the position.
class ComparingSink : public TextSink {
 public:
  explicit ComparingSink(std::string_view expected) : expected_(expected) {}

  bool Write(const char* data, std::size_t size) override {
    if (expected_.substr(at_, size) != std::string_view(data, size)) differs_ = true;
    at_ += size;
    // Once they differ, there is nothing more to learn from the rest.
    return !differs_;
  }

  bool Same() const { return !differs_ && at_ == expected_.size(); }

 private:
  std::string_view expected_;
  std::size_t at_ = 0;
  bool differs_ = false;
};

std::string PixelText(std::uint32_t x, std::uint32_t y) { return std::to_string(x) + ", " + std::to_string(y); }

// Where the header and the picture part: the first pixel in reading order,
// the byte count, or only the words around the bytes.
std::string ExplainDifference(const SourcePicture& picture, const CliRequest& request, const std::string& arrayName,
                              std::string_view text) {
  const SourceTextRead read = ReadSourceText(text);
  if (!read.text) return "the text differs, and " + DescribeProblem(read.problem);
  const ArrayText* array = read.text->Find(arrayName);
  if (array == nullptr) array = &read.text->arrays.front();
  const auto expected = BytesOf(picture, request.form.bytes);
  if (!expected) return "the text differs";
  const std::string source = ShownFileName(request.files[0], false);
  if (array->values.size() != expected->size()) {
    return "holds " + std::to_string(array->values.size()) + " bytes where " + source + " makes " +
           std::to_string(expected->size());
  }
  if (array->values == *expected) return "the text differs outside the bytes (the name, the form, the line ends)";
  const auto there = UnpackBytes(array->values, request.form.bytes, picture.width);
  const auto made = UnpackBytes(*expected, request.form.bytes, picture.width);
  if (!there.picture || !made.picture) return "the bytes differ";
  for (std::uint32_t y = 0; y < made.picture->height; ++y) {
    for (std::uint32_t x = 0; x < made.picture->width; ++x) {
      if (there.picture->Black(x, y) != made.picture->Black(x, y)) {
        return "differs from " + source + " at pixel " + PixelText(x, y);
      }
    }
  }
  // Bytes that differ only in padding bits that stand for no pixel.
  return "the bytes differ outside the picture's pixels";
}

}  // namespace

int RunCheck(const CliRequest& request, cli::CommandIo& io) {
  if (AsksForSequence(request)) return RunSequenceCheck(request, io);
  const std::string arrayName = ArrayNameFor(request);
  PictureLoad load = LoadSourcePicture(request, request.files[0], arrayName, io);
  ShowPreview(load, request.preview, io);
  const ConversionOutcome checked = CheckConvertible(load, arrayName, request.form);
  if (checked.result != ConversionResult::Converted) return ShowConversionOutcome(checked, request, io);
  const TextFile header = ReadTextFile(request.files[1], io);
  if (!header.text) {
    ShowFailure(io, "The text cannot be read", request.files[1], false, header.problem);
    return kExitTextUnreadable;
  }
  ComparingSink sink(*header.text);
  const WriteResult written = WriteDeclaration(*load.picture, arrayName, request.form, sink);
  if (written == WriteResult::Written && sink.Same()) {
    if (!request.quiet) io.WriteStandardError("Up to date\n");
    return kExitConverted;
  }
  if (written == WriteResult::SourceUnreadable || written == WriteResult::NoMemory) {
    return ShowConversionOutcome(OutcomeOf(ConversionResult::LoadFailed, 0, "the file could not be read"), request, io);
  }
  ShowFailure(io, "Out of date", request.files[1], false,
              ExplainDifference(*load.picture, request, arrayName, *header.text));
  return kExitDiffers;
}

}  // namespace strixel

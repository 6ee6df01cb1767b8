/*
 * Runs the command line's parsing, loading and checks for a list of arguments without real
 * streams, and gathers what a preview shows: the lit pixels, the size of the declaration, its text
 * when small enough, and the messages. Standard input is an empty string stream, and both outputs
 * go to string streams, so whatever the shared helpers report ends up in the errors stream that
 * becomes `messages`. A sequence goes through PreviewSequence; a single picture is checked,
 * measured with DeclarationLayout and, only when the size fits, converted into a KeptText.
 */
#include "conversion_preview.h"

#include <sstream>

#include "cli_inputs.h"
#include "cli_messages.h"
#include "conversion.h"
#include "sequence_mode.h"
#include "terminal_text.h"

namespace strixel {
namespace {

// Keeps the text until it grows past the most kept, then only counts.
class KeptText : public TextSink {
 public:
  KeptText(std::string& text, std::uint64_t most) : text_(text), most_(most) {}
  bool Write(const char* data, std::size_t size) override {
    // A chunk is kept only when all of it fits under the limit, and a dropped chunk still returns
    // true, so the conversion runs to its end instead of failing.
    if (text_.size() + size <= most_) text_.append(data, size);
    return true;
  }

 private:
  std::string& text_;
  std::uint64_t most_;
};

// The bytes of the display's memory in rows, the left pixel in bit 7, 1
// lit: the picture's own row form with the form's colour meaning.
std::optional<BitPicture> LitPixels(const SourcePicture& picture, bool invert) {
  // Layout and bit order are fixed here rather than taken from the request, so the preview looks
  // the same whatever layout the array uses; only `invert` comes from the form.
  ByteForm rows;
  rows.layout = ByteLayout::Rows;
  rows.msbFirst = true;
  rows.invert = invert;
  auto bytes = BytesOf(picture, rows);
  if (!bytes) return std::nullopt;
  return BitPicture{picture.width, picture.height, std::move(*bytes)};
}

// The views point into `words` and last only as long as it does; PreviewConversion uses them only
// for the ParseArguments call.
std::vector<std::string_view> Views(const std::vector<std::string>& words) {
  return std::vector<std::string_view>(words.begin(), words.end());
}

// The frames or tiles the array will hold, each as the display shows it,
// and the text the command line writes of them.
void PreviewSequence(const CliRequest& request, const std::string& arrayName, std::uint64_t mostTextBytes,
                     cli::CommandIo& io, ConversionPreview& preview) {
  const SequenceLoad load = LoadSequence(request, arrayName, io);
  const ConversionOutcome checked = CheckSequence(load, request.form);
  // A failed check is reported through `io`, so its message lands in the caller's errors stream
  // and the preview stays empty.
  if (checked.result != ConversionResult::Converted) {
    ShowConversionOutcome(checked, request, io);
    return;
  }
  for (const SourcePicture& picture : load.sequence->pictures) {
    auto lit = LitPixels(picture, request.form.bytes.invert);
    // A frame that cannot be made into bytes ends the preview with the frames gathered so far, and
    // with no lit picture or text.
    if (!lit) return;
    preview.pictures.push_back(std::move(*lit));
  }
  if (preview.pictures.empty()) return;
  // The first frame stands as the single still picture, beside the whole list and its delays.
  preview.lit = preview.pictures.front();
  preview.delays = load.sequence->delays;
  SequenceText made = MakeSequenceText(*load.sequence, arrayName, request.form);
  if (!made.text) {
    // A text that cannot be made is reported as a load failure, carrying the problem that
    // MakeSequenceText gave.
    ShowConversionOutcome(OutcomeOf(ConversionResult::LoadFailed, 0, made.problem), request, io);
    return;
  }
  preview.textBytes = made.text->size();
  // The size is always reported, but the text only when it fits: 5000 bytes against a limit of
  // 4096 gives textBytes 5000 and an empty text.
  preview.textKept = preview.textBytes <= mostTextBytes;
  if (preview.textKept) preview.text = std::move(*made.text);
}

}  // namespace

ConversionPreview PreviewConversion(const std::vector<std::string>& arguments, std::uint64_t mostTextBytes,
                                    ConversionProgress* progress) {
  ConversionPreview preview;
  std::istringstream noInput;
  std::ostringstream output;
  std::ostringstream errors;
  cli::StreamIo io(noInput, output, errors);
  const ParsedArguments parsed = ParseArguments(Views(arguments));
  if (!parsed.request) {
    // With no request there is nothing for the shared helpers to work with, so the one-line
    // problem is formatted here directly, after the program's name.
    preview.messages = std::string(kProgramName) + ": " + terminal::Printable(parsed.problem) + "\n";
    return preview;
  }
  const CliRequest& request = *parsed.request;
  const std::string arrayName = ArrayNameFor(request);
  WarnOfArrayName(arrayName, io);
  if (AsksForSequence(request)) {
    PreviewSequence(request, arrayName, mostTextBytes, io, preview);
    // Only the errors stream becomes `messages`; anything written to `output` is dropped.
    preview.messages = errors.str();
    return preview;
  }
  PictureLoad load = LoadSourcePicture(request, request.files[0], arrayName, io);
  const ConversionOutcome checked = CheckConvertible(load, arrayName, request.form);
  if (checked.result != ConversionResult::Converted) {
    ShowConversionOutcome(checked, request, io);
    preview.messages = errors.str();
    return preview;
  }
  preview.lit = LitPixels(*load.picture, request.form.bytes.invert);
  // The size comes from the layout before any conversion, so a text over the limit is never
  // produced at all.
  preview.textBytes = DeclarationLayout(arrayName, request.form, load.picture->width, load.picture->height).Size();
  preview.textKept = preview.textBytes <= mostTextBytes;
  if (preview.textKept) {
    KeptText kept(preview.text, mostTextBytes);
    ConversionRequest conversion;
    conversion.destinationSink = &kept;
    conversion.arrayName = arrayName;
    conversion.form = request.form;
    // `load` is moved into the conversion, and `progress` may be null.
    const ConversionOutcome outcome = ConvertLoadedPicture(std::move(load), conversion, progress);
    if (outcome.result != ConversionResult::Converted) ShowConversionOutcome(outcome, request, io);
  }
  preview.messages = errors.str();
  return preview;
}

}  // namespace strixel

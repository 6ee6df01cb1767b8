/*
 * Runs a conversion job's checks, loading and text making in memory for the workbench. Warnings
 * and failures are gathered as the command line would print them, the lit pixels come from a
 * row-ordered copy of the bytes, and the declaration text is kept only when its size stays within
 * the limit. Single pictures and sequences take separate paths but fill the same preview.
 */
#include "conversion_preview.h"

#include "conversion.h"
#include "job_inputs.h"
#include "job_messages.h"
#include "job_rules.h"
#include "sequence_job.h"
#include "terminal_text.h"

namespace strixel {
namespace {

// Keeps the text until it grows past the most kept, then only counts.
class KeptText : public TextSink {
 public:
  KeptText(std::string& text, std::uint64_t most) : text_(text), most_(most) {}
  bool Write(const char* data, std::size_t size) override {
    // A write that would pass the limit is dropped yet reported as done, so the conversion still
    // runs to its end.
    if (text_.size() + size <= most_) text_.append(data, size);
    return true;
  }

 private:
  std::string& text_;
  std::uint64_t most_;
};

// Keeps the warnings as the command line would print them.
class PreviewIo : public JobIo {
 public:
  explicit PreviewIo(std::string& messages) : messages_(messages) {}
  void Warn(const std::string& warning) override { messages_ += WarningText(warning); }

 private:
  std::string& messages_;
};

// The bytes of the display's memory in rows, the left pixel in bit 7, 1
// lit: the picture's own row form with the form's colour meaning.
std::optional<BitPicture> LitPixels(const SourcePicture& picture, bool invert) {
  // Rows with the most significant bit first, whatever the job's layout: only the colour meaning
  // (invert) is taken from the form, so the preview looks the same for any byte order.
  ByteForm rows;
  rows.layout = ByteLayout::Rows;
  rows.msbFirst = true;
  rows.invert = invert;
  auto bytes = BytesOf(picture, rows);
  if (!bytes) return std::nullopt;
  return BitPicture{picture.width, picture.height, std::move(*bytes)};
}

// The frames or tiles the array will hold, each as the display shows it,
// and the text the command line writes of them.
void PreviewSequence(const Job& job, const std::string& arrayName, std::uint64_t mostTextBytes, JobIo& io,
                     ConversionPreview& preview) {
  const SequenceLoad load = LoadSequence(job, arrayName, io);
  const ConversionOutcome checked = CheckSequence(load, job.form);
  if (checked.result != ConversionResult::Converted) {
    preview.messages += EndText(OutcomeEnd(checked, job), false);
    return;
  }
  for (const SourcePicture& picture : load.sequence->pictures) {
    auto lit = LitPixels(picture, job.form.bytes.invert);
    // A picture that gives no bytes ends the preview, keeping the pictures that came before it.
    if (!lit) return;
    preview.pictures.push_back(std::move(*lit));
  }
  if (preview.pictures.empty()) return;
  preview.lit = preview.pictures.front();
  preview.delays = load.sequence->delays;
  SequenceText made = MakeSequenceText(*load.sequence, arrayName, job.form);
  if (!made.text) {
    preview.messages += EndText(OutcomeEnd(OutcomeOf(ConversionResult::LoadFailed, 0, made.problem), job), false);
    return;
  }
  preview.textBytes = made.text->size();
  // The sequence text is made in full before its size is checked, unlike the single picture's text
  // below.
  preview.textKept = preview.textBytes <= mostTextBytes;
  if (preview.textKept) preview.text = std::move(*made.text);
}

}  // namespace

ConversionPreview PreviewRefusal(const std::string& problem) {
  ConversionPreview preview;
  preview.messages = std::string(kProgramName) + ": " + terminal::Printable(problem) + "\n";
  return preview;
}

ConversionPreview PreviewConversion(const Job& job, std::uint64_t mostTextBytes, ConversionProgress* progress) {
  ConversionPreview preview;
  // Choice problems are checked before file problems, so only the first problem found is shown.
  auto problem = JobProblem(job);
  if (!problem) problem = JobFilesProblem(job);
  if (problem) return PreviewRefusal(*problem);
  PreviewIo io(preview.messages);
  const std::string arrayName = ArrayNameFor(job);
  WarnOfArrayName(arrayName, io);
  if (AsksForSequence(job)) {
    PreviewSequence(job, arrayName, mostTextBytes, io, preview);
    return preview;
  }
  PictureLoad load = LoadJobPicture(job, job.files[0], arrayName, io);
  const ConversionOutcome checked = CheckConvertible(load, arrayName, job.form);
  if (checked.result != ConversionResult::Converted) {
    preview.messages += EndText(OutcomeEnd(checked, job), false);
    return preview;
  }
  preview.lit = LitPixels(*load.picture, job.form.bytes.invert);
  // The text's size comes from the layout alone, so a text over the limit is never made.
  preview.textBytes = DeclarationLayout(arrayName, job.form, load.picture->width, load.picture->height).Size();
  preview.textKept = preview.textBytes <= mostTextBytes;
  if (preview.textKept) {
    // Once the size fits, KeptText keeps everything; its limit only matters for a text longer than
    // the layout gave.
    KeptText kept(preview.text, mostTextBytes);
    ConversionRequest conversion;
    conversion.destinationSink = &kept;
    conversion.arrayName = arrayName;
    conversion.form = job.form;
    const ConversionOutcome outcome = ConvertLoadedPicture(std::move(load), conversion, progress);
    if (outcome.result != ConversionResult::Converted) preview.messages += EndText(OutcomeEnd(outcome, job), false);
  }
  return preview;
}

}  // namespace strixel

/*
 * Runs the convert mode. It fills a ConversionRequest from the two file arguments and the form,
 * and hands sequences to RunSequenceConvert. Otherwise it loads one picture, shows the optional
 * terminal preview, and converts it. It then writes the rle size line and the outcome to standard
 * error. A DEST of "-" sends the text through StandardOutputText, a piece at a time as it is made,
 * rather than to a file.
 */
#include <cstring>
#include <optional>

#include "cli_inputs.h"
#include "cli_messages.h"
#include "cli_modes.h"
#include "coded_writer.h"
#include "conversion.h"
#include "progress_line.h"
#include "rle.h"
#include "sequence_mode.h"
#include "terminal_preview.h"
#include "terminal_text.h"

namespace strixel {
namespace {

// The declaration for DEST "-", written as it is made.
class StandardOutputText : public TextSink {
 public:
  explicit StandardOutputText(cli::CommandIo& io) : io_(io) {}
  bool Write(const char* data, std::size_t size) override {
    // A write counts as done only when WriteStandardOutput returns 0; on failure, Problem turns
    // the stream's saved error number into text with strerror.
    return io_.WriteStandardOutput(std::string_view(data, size)) == 0;
  }
  std::string Problem() const override { return std::strerror(io_.StandardOutputError()); }

 private:
  cli::CommandIo& io_;
};

// "rle: 1024 bytes coded in 180 (17.6%)", for a coded array.
std::optional<std::string> CodedSizesLine(const PictureLoad& load, const CliRequest& request) {
  // The line is shown only for rle compression, when not quiet, and for a loaded one-bit picture.
  if (request.quiet || request.form.compression != Compression::Rle || !load.picture || !load.picture->oneBit) {
    return std::nullopt;
  }
  const auto sizes = CodedSizesOf(*load.picture, request.form.bytes);
  if (!sizes) return std::nullopt;
  // With 1024 plain bytes and 180 coded ones, RleRatioText supplies the "17.6%".
  return "rle: " + std::to_string(sizes->plain) + " bytes coded in " + std::to_string(sizes->coded) + " (" +
         RleRatioText(sizes->plain, sizes->coded) + ")\n";
}

}  // namespace

int RunConvert(const CliRequest& request, cli::CommandIo& io, ConversionProgress& progress) {
  ConversionRequest conversion;
  // Standard input is no file that the destination could be.
  if (request.files[0] != kStandardStreamName) conversion.sourceFileName = request.files[0];
  conversion.destinationFileName = request.files[1];
  StandardOutputText standardOutput(io);
  if (request.files[1] == kStandardStreamName) conversion.destinationSink = &standardOutput;
  conversion.arrayName = ArrayNameFor(request);
  conversion.form = request.form;
  WarnOfArrayName(conversion.arrayName, io);
  if (AsksForSequence(request)) return RunSequenceConvert(request, conversion, io);
  PictureLoad load = LoadSourcePicture(request, request.files[0], conversion.arrayName, io);
  ShowPreview(load, request.preview, io);
  // The sizes are measured now, because `load` is moved into the conversion on the next steps.
  const auto codedSizes = CodedSizesLine(load, request);
  ConversionOutcome outcome;
  {
    // The block ends the ProgressLine's life before the sizes and the outcome are written to
    // standard error.
    std::optional<ProgressLine> line;
    // Progress is drawn only when asked for and only when standard error is a terminal.
    if (request.progress && io.StandardErrorIsTerminal()) line.emplace(progress, io);
    outcome = ConvertLoadedPicture(std::move(load), conversion, &progress);
  }
  if (codedSizes && outcome.result == ConversionResult::Converted) io.WriteStandardError(*codedSizes);
  return ShowConversionOutcome(outcome, request, io);
}

}  // namespace strixel

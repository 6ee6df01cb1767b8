#include <cstring>
#include <optional>

#include "cli_context.h"
#include "conversion.h"
#include "progress_line.h"
#include "terminal_preview.h"
#include "terminal_text.h"

namespace strixel {
namespace {

constexpr std::string_view kIntakeHint =
    "; if it is a PNG, GIF, JPEG, PNM or BMP picture, add --threshold auto or --dither floyd-steinberg to convert it";
constexpr std::string_view kHeightHint = "add --pad to fill the last band with background rows, or use --layout rows";

// The declaration for DEST "-", written as it is made.
class StandardOutputText : public TextSink {
 public:
  explicit StandardOutputText(cli::CommandIo& io) : io_(io) {}
  bool Write(const char* data, std::size_t size) override {
    return io_.WriteStandardOutput(std::string_view(data, size)) == 0;
  }
  std::string Problem() const override { return std::strerror(io_.StandardOutputError()); }

 private:
  cli::CommandIo& io_;
};

int ExitCodeOf(ConversionResult result) {
  switch (result) {
    case ConversionResult::Converted: return 0;
    case ConversionResult::LoadFailed: return 1;
    case ConversionResult::NotOneBit: return 2;
    case ConversionResult::HeightNotDivisible: return 3;
    case ConversionResult::DestinationFailed:
    case ConversionResult::DestinationIsSource:
    case ConversionResult::Cancelled: return 4;
  }
  return 4;
}

// The precise reason, and what to do about it where an option helps.
std::string ReasonFor(const ConversionOutcome& outcome, const CliRequest& request) {
  // Only a bitmap of another depth, or a file that the name does not let the
  // converter read, may be a picture that the intake options take.
  const bool otherKind = (outcome.result == ConversionResult::NotOneBit && outcome.reason.starts_with("a bitmap of")) ||
                         (outcome.result == ConversionResult::LoadFailed && outcome.reason == kNotAPictureName);
  if (otherKind && !request.intake.anyPicture) return outcome.reason + std::string(kIntakeHint);
  if (outcome.result == ConversionResult::HeightNotDivisible && outcome.reason.empty()) {
    return std::string(kHeightHint);
  }
  return outcome.reason;
}

}  // namespace

// The outcome of a conversion as the command line shows it.
int ShowConversionOutcome(const ConversionOutcome& outcome, const CliRequest& request, cli::CommandIo& io) {
  if (outcome.result != ConversionResult::Converted || !request.quiet) {
    const bool aboutDestination = outcome.result == ConversionResult::DestinationFailed ||
                                  outcome.result == ConversionResult::DestinationIsSource;
    ShowFailure(io, outcome.message, request.files[aboutDestination ? 1 : 0], aboutDestination,
                ReasonFor(outcome, request));
  }
  return ExitCodeOf(outcome.result);
}

int RunConvert(const CliRequest& request, cli::CommandIo& io) {
  ConversionRequest conversion;
  // Standard input is no file that the destination could be.
  if (request.files[0] != kStandardStreamName) conversion.sourceFileName = request.files[0];
  conversion.destinationFileName = request.files[1];
  StandardOutputText standardOutput(io);
  if (request.files[1] == kStandardStreamName) conversion.destinationSink = &standardOutput;
  conversion.arrayName = ArrayNameFor(request);
  conversion.form = request.form;
  WarnOfArrayName(conversion.arrayName, io);
  PictureLoad load = LoadSourcePicture(request, request.files[0], conversion.arrayName, io);
  ShowPreview(load, request.preview, io);
  ConversionProgress progress;
  ConversionOutcome outcome;
  {
    std::optional<ProgressLine> line;
    if (request.progress && io.StandardErrorIsTerminal()) line.emplace(progress, io);
    outcome = ConvertLoadedPicture(std::move(load), conversion, &progress);
  }
  return ShowConversionOutcome(outcome, request, io);
}

}  // namespace strixel

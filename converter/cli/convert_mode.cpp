#include <optional>

#include "cli_context.h"
#include "conversion.h"
#include "progress_line.h"
#include "terminal_preview.h"
#include "terminal_text.h"

namespace strixel {
namespace {

constexpr std::string_view kIntakeHint = "; to convert it, add --threshold auto or --dither floyd-steinberg";
constexpr std::string_view kHeightHint = "add --pad to fill the last band with background rows, or use --layout rows";

int ExitCodeOf(ConversionResult result) {
  switch (result) {
    case ConversionResult::Converted: return 0;
    case ConversionResult::LoadFailed: return 1;
    case ConversionResult::NotOneBit: return 2;
    case ConversionResult::HeightNotDivisible: return 3;
    case ConversionResult::DestinationFailed:
    case ConversionResult::Cancelled: return 4;
  }
  return 4;
}

bool IsCIdentifier(std::string_view name) {
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (name.empty() || !letter(name.front())) return false;
  for (const char c : name) {
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  }
  return true;
}

void ShowPreview(const PictureLoad& load, PreviewStyle style, CliOutput& output) {
  if (style == PreviewStyle::None || !load.picture || !load.picture->oneBit) return;
  const SourcePicture& picture = *load.picture;
  const auto black = [&picture](std::uint32_t x, std::uint32_t y) {
    return picture.PixelColour(x, y) == SourcePicture::kBlack;
  };
  output.Err(DrawPreview(picture.width, picture.height, black, style));
}

// The precise reason, and what to do about it where an option helps.
std::string ReasonFor(const ConversionOutcome& outcome, const CliRequest& request) {
  const bool otherKind = outcome.result == ConversionResult::NotOneBit ||
                         (outcome.result == ConversionResult::LoadFailed && request.files[0] != kStandardStreamName &&
                          !PictureKindFromFileName(request.files[0]));
  if (otherKind && !request.intake.on) return outcome.reason + std::string(kIntakeHint);
  if (outcome.result == ConversionResult::HeightNotDivisible && outcome.reason.empty()) {
    return std::string(kHeightHint);
  }
  return outcome.reason;
}

}  // namespace

// The outcome of a conversion as the command line shows it.
int ShowConversionOutcome(const ConversionOutcome& outcome, const CliRequest& request, CliOutput& output) {
  if (outcome.result != ConversionResult::Converted || !request.quiet) {
    const bool aboutDestination = outcome.result == ConversionResult::DestinationFailed;
    ShowFailure(output, outcome.message, request.files[aboutDestination ? 1 : 0], aboutDestination,
                ReasonFor(outcome, request));
  }
  return ExitCodeOf(outcome.result);
}

int RunConvert(const CliRequest& request, CliOutput& output) {
  ConversionRequest conversion;
  conversion.sourceFileName = request.files[0];
  conversion.destinationFileName = request.files[1];
  conversion.toStandardOutput = request.files[1] == kStandardStreamName;
  conversion.arrayName = ArrayNameFor(request);
  conversion.form = request.form;
  if (!IsCIdentifier(conversion.arrayName)) {
    output.Err(std::string(kProgramName) + ": warning: the array name '" + terminal::Printable(conversion.arrayName) +
               "' is not a C identifier\n");
  }
  PictureLoad load = LoadSourcePicture(request, conversion.sourceFileName);
  ShowPreview(load, request.preview, output);
  ConversionProgress progress;
  ConversionOutcome outcome;
  {
    std::optional<ProgressLine> line;
    if (request.progress && output.ErrIsTerminal()) line.emplace(progress, output);
    outcome = ConvertLoadedPicture(std::move(load), conversion, &progress);
  }
  return ShowConversionOutcome(outcome, request, output);
}

}  // namespace strixel

/*
 * Turns conversion outcomes and other notices into text on standard error, and gives the exit
 * status. ShowConversionOutcome picks the file that a failure concerns, asks ReasonFor for the
 * reason with any hint, and hands both to ShowFailure. ShowFailure passes the file name and the
 * reason through terminal::Printable before writing them. ExitCodeOf maps each result to the
 * status that the help text lists.
 */
#include "cli_messages.h"

#include "c_names.h"
#include "terminal_preview.h"
#include "terminal_text.h"

namespace strixel {
namespace {

constexpr std::string_view kStandardInputName = "standard input";
constexpr std::string_view kStandardOutputName = "standard output";
// Added to a reason only when no intake option was given, so it never suggests options the user
// already chose.
constexpr std::string_view kIntakeHint =
    "; if it is a PNG, GIF, JPEG, PNM or BMP picture, add --threshold auto or --dither floyd-steinberg to convert it";
constexpr std::string_view kHeightHint = "add --pad to fill the last band with background rows, or use --layout rows";

// Both destination failures and a cancelled conversion share status 4.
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
  // Reached only by a value outside the enumerators, which also gives 4.
  return 4;
}

// The precise reason, and what to do about it where an option helps.
std::string ReasonFor(const ConversionOutcome& outcome, const CliRequest& request) {
  // Only a bitmap of another depth, or a file that the name does not let the
  // converter read, may be a picture that the intake options take.
  const bool otherKind = (outcome.result == ConversionResult::NotOneBit && outcome.reason.starts_with("a bitmap of")) ||
                         (outcome.result == ConversionResult::LoadFailed && outcome.reason == kNotAPictureName);
  if (otherKind && !request.intake.anyPicture) return outcome.reason + std::string(kIntakeHint);
  // A height failure that carries a reason of its own keeps it; only an empty reason is replaced
  // by the --pad hint.
  if (outcome.result == ConversionResult::HeightNotDivisible && outcome.reason.empty()) {
    return std::string(kHeightHint);
  }
  return outcome.reason;
}

}  // namespace

std::string ShownFileName(std::string_view path, bool output) {
  // For example "-" as a destination shows as "standard output", and as a source as "standard
  // input".
  if (path == kStandardStreamName) return std::string(output ? kStandardOutputName : kStandardInputName);
  return terminal::Printable(path);
}

void ShowFailure(cli::CommandIo& io, std::string_view message, std::string_view file, bool isOutput,
                 std::string_view reason) {
  std::string text = std::string(message) + "\n";
  // The summary line is written as given; only the file name and the reason are made printable.
  if (!reason.empty()) text += ShownFileName(file, isOutput) + ": " + terminal::Printable(reason) + "\n";
  io.WriteStandardError(text);
}

void ShowPreview(const PictureLoad& load, PreviewStyle style, cli::CommandIo& io) {
  // Nothing is drawn when no preview was asked for, when the load failed, or when the picture is
  // not one-bit.
  if (style == PreviewStyle::None || !load.picture || !load.picture->oneBit) return;
  const SourcePicture& picture = *load.picture;
  const auto black = [&picture](std::uint32_t x, std::uint32_t y) {
    return picture.PixelColour(x, y) == SourcePicture::kBlack;
  };
  io.WriteStandardError(DrawPreview(picture.width, picture.height, black, style));
}

void WarnOfArrayName(const std::string& arrayName, cli::CommandIo& io) {
  // The identifier test comes first, so the keyword test only judges names that are already
  // identifiers.
  const char* what = !cnames::IsIdentifier(arrayName) ? "is not a C identifier"
                     : cnames::IsKeyword(arrayName)   ? "is a C keyword"
                                                      : nullptr;
  if (what == nullptr) return;
  io.WriteStandardError(std::string(kProgramName) + ": warning: the array name '" + terminal::Printable(arrayName) +
                        "' " + what + "\n");
}

std::string DescribeProblem(const TextProblem& problem) {
  // A position whose line is 0 marks a problem with no place in the text, so the description shows
  // alone.
  if (problem.position.line == 0) return problem.what;
  return "line " + std::to_string(problem.position.line) + ", column " + std::to_string(problem.position.column) +
         ": " + problem.what;
}

// The outcome of a conversion as the command line shows it.
int ShowConversionOutcome(const ConversionOutcome& outcome, const CliRequest& request, cli::CommandIo& io) {
  // A successful conversion is still reported unless --quiet was given; every failure is reported
  // whatever the options.
  if (outcome.result != ConversionResult::Converted || !request.quiet) {
    const bool aboutDestination = outcome.result == ConversionResult::DestinationFailed ||
                                  outcome.result == ConversionResult::DestinationIsSource;
    // Destination failures name files[1] and show "-" as standard output; every other result names
    // the source, files[0].
    ShowFailure(io, outcome.message, request.files[aboutDestination ? 1 : 0], aboutDestination,
                ReasonFor(outcome, request));
  }
  return ExitCodeOf(outcome.result);
}

}  // namespace strixel

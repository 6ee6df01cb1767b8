#include "strixel_cli.h"

#include <optional>
#include <string>

#include "array_name.h"
#include "cli_options.h"
#include "conversion.h"
#include "file_system.h"
#include "path_rules.h"
#include "progress_line.h"
#include "terminal_preview.h"
#include "terminal_text.h"
#include "version.h"

namespace strixel {
namespace {

constexpr std::string_view kProgramName = "strixel-cli";
constexpr std::string_view kStandardStreamName = "-";
constexpr std::string_view kStandardInputName = "standard input";
constexpr std::string_view kStandardOutputName = "standard output";
// A name for the array when neither file has one.
constexpr std::string_view kFallbackArrayName = "picture";
constexpr std::string_view kIntakeHint = "; to convert it, add --threshold auto or --dither floyd-steinberg";
constexpr std::string_view kHeightHint =
    "add --pad to fill the last band with background rows, or use --layout rows";
// Standard input is read whole; no picture a tool like this meets is larger.
constexpr std::uint64_t kMostStandardInputBytes = std::uint64_t{1} << 30;

int ExitCodeOf(ConversionResult result) {
  switch (result) {
    case ConversionResult::Converted: return kExitConverted;
    case ConversionResult::LoadFailed: return kExitLoadFailed;
    case ConversionResult::NotOneBit: return kExitNotOneBit;
    case ConversionResult::HeightNotDivisible: return kExitHeightNotDivisible;
    case ConversionResult::DestinationFailed:
    case ConversionResult::Cancelled: return kExitDestinationFailed;
  }
  return kExitDestinationFailed;
}

std::string ShownFileName(std::string_view path, bool output) {
  if (path == kStandardStreamName) return std::string(output ? kStandardOutputName : kStandardInputName);
  return terminal::Printable(path);
}

bool IsCIdentifier(std::string_view name) {
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (name.empty() || !letter(name.front())) return false;
  for (const char c : name) {
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  }
  return true;
}

std::string ArrayNameFor(const CliRequest& request) {
  if (request.arrayName) return *request.arrayName;
  const std::string& source = request.files[0];
  const std::string& destination = request.files[1];
  if (destination != kStandardStreamName) return DeriveArrayName(destination, paths::kSeparators);
  if (source != kStandardStreamName) return DeriveArrayName(source, paths::kSeparators);
  return std::string(kFallbackArrayName);
}

PictureLoad LoadStrictSource(const std::string& source) {
  if (source != kStandardStreamName) return LoadPicture(source);
  // Standard input has no name to take the kind from: it is read as a bitmap.
  FileRead read = ReadStandardInput(kMostStandardInputBytes);
  if (!read.contents) return {std::nullopt, read.problem};
  return DecodePicture(PictureKind::Bitmap, std::move(*read.contents));
}

void ShowPreview(const PictureLoad& load, PreviewStyle style, std::ostream& err) {
  if (style == PreviewStyle::None || !load.picture || !load.picture->oneBit) return;
  const SourcePicture& picture = *load.picture;
  const auto black = [&picture](std::uint32_t x, std::uint32_t y) {
    return picture.PixelColour(x, y) == SourcePicture::kBlack;
  };
  err << DrawPreview(picture.width, picture.height, black, style) << std::flush;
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

void ShowOutcome(const ConversionOutcome& outcome, const CliRequest& request, std::ostream& err) {
  if (outcome.result == ConversionResult::Converted && request.quiet) return;
  err << outcome.message << "\n";
  const std::string reason = ReasonFor(outcome, request);
  if (reason.empty()) return;
  const bool aboutDestination = outcome.result == ConversionResult::DestinationFailed;
  err << ShownFileName(request.files[aboutDestination ? 1 : 0], aboutDestination) << ": "
      << terminal::Printable(reason) << "\n";
}

int Convert(const CliRequest& request, std::ostream& err, bool errIsTerminal) {
  ConversionRequest conversion;
  conversion.sourceFileName = request.files[0];
  conversion.destinationFileName = request.files[1];
  conversion.toStandardOutput = request.files[1] == kStandardStreamName;
  conversion.arrayName = ArrayNameFor(request);
  conversion.form = request.form;
  if (!IsCIdentifier(conversion.arrayName)) {
    err << kProgramName << ": warning: the array name '" << terminal::Printable(conversion.arrayName)
        << "' is not a C identifier\n";
  }
  PictureLoad load = LoadStrictSource(conversion.sourceFileName);
  ShowPreview(load, request.preview, err);
  ConversionProgress progress;
  ConversionOutcome outcome;
  {
    std::optional<ProgressLine> line;
    if (request.progress && errIsTerminal) line.emplace(progress, err);
    outcome = ConvertLoadedPicture(std::move(load), conversion, &progress);
  }
  ShowOutcome(outcome, request, err);
  return ExitCodeOf(outcome.result);
}

}  // namespace

int RunStrixelCli(const std::vector<std::string_view>& arguments, std::ostream& out, std::ostream& err,
                  bool errIsTerminal) {
  const ParsedArguments parsed = ParseArguments(arguments);
  if (!parsed.request) {
    err << kProgramName << ": " << terminal::Printable(parsed.problem) << "\n"
        << "Try '" << kProgramName << " --help'.\n";
    return kExitUsage;
  }
  const CliRequest& request = *parsed.request;
  if (request.help) {
    out << HelpText();
    return kExitConverted;
  }
  if (request.version) {
    out << kProgramName << " " << STRIXEL_VERSION << "\n";
    return kExitConverted;
  }
  out.flush();
  switch (request.mode) {
    case CliMode::Convert: return Convert(request, err, errIsTerminal);
    case CliMode::Check:
    case CliMode::Detect:
    case CliMode::Decode: break;
  }
  err << kProgramName << ": this mode is not available\n";
  return kExitUsage;
}

}  // namespace strixel

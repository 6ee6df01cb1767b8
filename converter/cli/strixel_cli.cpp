#include "strixel_cli.h"

#include <optional>
#include <string>

#include "array_name.h"
#include "conversion.h"
#include "path_rules.h"

namespace strixel {
namespace {

constexpr std::string_view kStandardOutputName = "-";

constexpr std::string_view kUsage =
    "Usage: strixel-cli [--2d] [--name NAME] SOURCE DEST\n"
    "Converts a one-bit BMP picture into a C static const char array of column\n"
    "bytes and writes it to DEST (\"-\" for standard output).\n"
    "\n"
    "  --2d         a two-dimensional array, one brace group per band of 8 rows\n"
    "  --name NAME  the array name; by default DEST's file name less its extension\n"
    "  --help       show this text\n"
    "\n"
    "The outcome is printed on standard error. Exit status: 0 converted,\n"
    "1 source not loadable, 2 not a one-bit bitmap, 3 height not divisible by 8,\n"
    "4 destination error, 64 wrong usage.\n";

struct CliRequest {
  bool help = false;
  ArrayForm form = ArrayForm::Linear;
  std::optional<std::string> arrayName;
  std::vector<std::string> files;
};

std::optional<CliRequest> ParseArguments(const std::vector<std::string_view>& arguments, std::ostream& err) {
  CliRequest request;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (optionsEnded || argument == kStandardOutputName || !argument.starts_with("-")) {
      request.files.emplace_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help") {
      request.help = true;
    } else if (argument == "--2d") {
      request.form = ArrayForm::TwoDimensional;
    } else if (argument == "--name") {
      if (i + 1 == arguments.size()) {
        err << "strixel-cli: --name needs a value\n";
        return std::nullopt;
      }
      request.arrayName = std::string(arguments[++i]);
    } else if (argument.starts_with("--name=")) {
      request.arrayName = std::string(argument.substr(7));
    } else {
      err << "strixel-cli: unknown option " << argument << "\n";
      return std::nullopt;
    }
  }
  if (!request.help && request.files.size() != 2) {
    err << "strixel-cli: expected SOURCE and DEST\n";
    return std::nullopt;
  }
  return request;
}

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

// The file that a failure's reason is about.
const std::string& SubjectOf(ConversionResult result, const std::vector<std::string>& files) {
  return result == ConversionResult::DestinationFailed ? files[1] : files[0];
}

}  // namespace

int RunStrixelCli(const std::vector<std::string_view>& arguments, std::ostream& out, std::ostream& err) {
  const auto request = ParseArguments(arguments, err);
  if (!request) {
    err << kUsage;
    return kExitUsage;
  }
  if (request->help) {
    out << kUsage;
    return kExitConverted;
  }
  const std::string& destination = request->files[1];
  ConversionRequest conversion;
  conversion.sourceFileName = request->files[0];
  conversion.destinationFileName = destination;
  conversion.toStandardOutput = destination == kStandardOutputName;
  conversion.arrayName = request->arrayName.value_or(DeriveArrayName(destination, paths::kSeparators));
  conversion.form = request->form;
  out.flush();
  const ConversionOutcome outcome = ConvertPicture(conversion);
  err << outcome.message << "\n";
  if (!outcome.reason.empty()) err << SubjectOf(outcome.result, request->files) << ": " << outcome.reason << "\n";
  return ExitCodeOf(outcome.result);
}

}  // namespace strixel

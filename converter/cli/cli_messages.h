#pragma once

#include <string>
#include <string_view>

#include "array_text.h"
#include "cli_options.h"
#include "command_io.h"
#include "messages.h"
#include "picture_loader.h"

// What strixel-cli shows: its name, its failures with their files and
// reasons, warnings and previews, all on standard error.
namespace strixel {

inline constexpr std::string_view kProgramName = "strixel-cli";
inline constexpr std::string_view kStandardStreamName = cli::kStandardStreamName;
inline constexpr std::string_view kTryHelp = "Try 'strixel-cli --help'.\n";

// A file name as messages show it: "-" as the stream it stands for, and no
// byte that could drive the terminal.
std::string ShownFileName(std::string_view path, bool output);

// The summary line, then "FILE: reason" when there is a reason.
void ShowFailure(cli::CommandIo& io, std::string_view message, std::string_view file, bool isOutput,
                 std::string_view reason);

// The picture that goes into the conversion, drawn on standard error.
void ShowPreview(const PictureLoad& load, PreviewStyle style, cli::CommandIo& io);

// A warning for an array name that C does not take; the conversion still
// uses it, as the window does.
void WarnOfArrayName(const std::string& arrayName, cli::CommandIo& io);

std::string DescribeProblem(const TextProblem& problem);

// Shows a conversion's outcome, or the outcome of the checks before one,
// and gives the exit code.
int ShowConversionOutcome(const ConversionOutcome& outcome, const CliRequest& request, cli::CommandIo& io);

}  // namespace strixel

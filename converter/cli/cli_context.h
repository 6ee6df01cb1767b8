#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "array_text.h"
#include "cli_options.h"
#include "messages.h"
#include "picture_loader.h"
#include "strixel_cli.h"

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

// The source as the conversion reads it: a one-bit BMP by its name's
// extension, or with intake options any picture the intake knows. The array
// name goes into the limit on the text that a bitmap file may make.
PictureLoad LoadSourcePicture(const CliRequest& request, const std::string& source, const std::string& arrayName,
                              cli::CommandIo& io);

// The picture that goes into the conversion, drawn on standard error.
void ShowPreview(const PictureLoad& load, PreviewStyle style, cli::CommandIo& io);

// A warning for an array name that C does not take; the conversion still
// uses it, as the window does.
void WarnOfArrayName(const std::string& arrayName, cli::CommandIo& io);

// The array name: --name, else the destination's file name less its
// extension, else the source's.
std::string ArrayNameFor(const CliRequest& request);

struct TextFile {
  std::optional<std::string> text;
  std::string problem;
};

// A text file, or standard input for "-".
TextFile ReadTextFile(const std::string& path, cli::CommandIo& io);

// The array named, or the first; nothing, and why, when there is none.
const ArrayText* SelectArray(const SourceText& text, const std::optional<std::string>& name, std::string& problem);

std::string DescribeProblem(const TextProblem& problem);

// Shows a conversion's outcome, or the outcome of the checks before one,
// and gives the exit code.
int ShowConversionOutcome(const ConversionOutcome& outcome, const CliRequest& request, cli::CommandIo& io);

int RunConvert(const CliRequest& request, cli::CommandIo& io);
int RunCheck(const CliRequest& request, cli::CommandIo& io);
int RunDetect(const CliRequest& request, cli::CommandIo& io);
int RunDecode(const CliRequest& request, cli::CommandIo& io);

}  // namespace strixel

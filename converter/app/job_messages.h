#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "array_text.h"
#include "bit_picture.h"
#include "job.h"
#include "job_io.h"
#include "messages.h"
#include "picture_loader.h"

// How a job ended, and the words the user is shown of it: the command line
// prints them, the workbench shows them.
namespace strixel {

inline constexpr std::string_view kProgramName = "strixel-cli";
inline constexpr std::string_view kTryHelp = "Try 'strixel-cli --help'.\n";

struct JobEnd {
  JobStatus status = JobStatus::Done;
  // The summary ("Converted", "Out of date"), then, when there is a
  // reason, the file it is about and the reason.
  std::string summary;
  std::string file;
  bool fileIsOutput = false;
  std::string reason;
  std::string note;                 // shown before the summary after a success, unless quiet: the coded sizes
  std::vector<std::string> found;   // --detect: the forms found, one line each, for standard output
  std::vector<BitPicture> decoded;  // --decode to "-": the pictures, to be drawn on standard output
  bool numbered = false;            // several decoded pictures, each after its number
};

// A file name as messages show it: "-" as the stream it stands for, and no
// byte that could drive the terminal.
std::string ShownFileName(std::string_view path, bool output);

// The problem with the words of a command line, as its usage error.
JobEnd UsageEnd(std::string problem);

// The text of standard error for the end: nothing after a quiet success.
std::string EndText(const JobEnd& end, bool quiet);

// strixel-cli's line for a warning.
std::string WarningText(std::string_view warning);

// A warning for an array name that C does not take; the conversion still
// uses it, as the window does. Nothing for a good name.
std::optional<std::string> ArrayNameWarning(const std::string& arrayName);

// Warns through `io` of an array name that C does not take.
void WarnOfArrayName(const std::string& arrayName, JobIo& io);

// "rle: 1024 bytes coded in 180 (17.6%)\n".
std::string CodedSizesLine(std::uint64_t plainBytes, std::uint64_t codedBytes);

std::string DescribeProblem(const TextProblem& problem);

// A failure of one of the files.
JobEnd FailureEnd(JobStatus status, std::string summary, std::string file, bool isOutput, std::string reason);

// A conversion's outcome, or the outcome of the checks before one; the
// reason gains the option that helps, where one does.
JobEnd OutcomeEnd(const ConversionOutcome& outcome, const Job& job);

}  // namespace strixel

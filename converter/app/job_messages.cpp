/*
 * Turns how a job ended into the exit status and the words the user sees. OutcomeEnd maps a
 * conversion's outcome to a JobEnd, choosing the source or the destination file and adding a
 * helpful option to the reason. EndText then renders a JobEnd for standard error. Every file name
 * and reason passes through terminal::Printable on the way out.
 */
#include "job_messages.h"

#include "c_names.h"
#include "rle.h"
#include "terminal_text.h"

namespace strixel {
namespace {

constexpr std::string_view kStandardInputName = "standard input";
constexpr std::string_view kStandardOutputName = "standard output";
constexpr std::string_view kIntakeHint =
    "; if it is a PNG, GIF, JPEG, PNM or BMP picture, add --threshold auto or --dither floyd-steinberg to convert it";
// Tiles take a fixed threshold only: the other hint's options are refused
// with --tiles.
constexpr std::string_view kTilesIntakeHint =
    "; if it is a PNG, GIF, JPEG, PNM or BMP picture, add --threshold 128 to convert it";
constexpr std::string_view kHeightHint = "add --pad to fill the last band with background rows, or use --layout rows";

// DestinationIsSource and Cancelled share exit status 4 with DestinationFailed; the return after
// the switch is reached only for a value outside the enumerators.
JobStatus StatusOf(ConversionResult result) {
  switch (result) {
    case ConversionResult::Converted: return JobStatus::Done;
    case ConversionResult::LoadFailed: return JobStatus::LoadFailed;
    case ConversionResult::NotOneBit: return JobStatus::NotOneBit;
    case ConversionResult::HeightNotDivisible: return JobStatus::HeightNotDivisible;
    case ConversionResult::DestinationFailed:
    case ConversionResult::DestinationIsSource:
    case ConversionResult::Cancelled: return JobStatus::DestinationFailed;
  }
  return JobStatus::DestinationFailed;
}

// The precise reason, and what to do about it where an option helps.
std::string ReasonFor(const ConversionOutcome& outcome, const Job& job) {
  // Only a bitmap of another depth, or a file that the name does not let the
  // converter read, may be a picture that the intake options take.
  const bool otherKind = (outcome.result == ConversionResult::NotOneBit && outcome.reason.starts_with("a bitmap of")) ||
                         (outcome.result == ConversionResult::LoadFailed && outcome.reason == kNotAPictureName);
  // The hint names intake options, so it is added only when none was given; with --tiles the hint
  // offers only a fixed threshold.
  if (otherKind && !job.intake.anyPicture)
    return outcome.reason + std::string(job.tiles ? kTilesIntakeHint : kIntakeHint);
  // A height failure with no reason of its own gets the pad-or-rows hint; a reason it already has
  // is kept unchanged.
  if (outcome.result == ConversionResult::HeightNotDivisible && outcome.reason.empty()) {
    return std::string(kHeightHint);
  }
  return outcome.reason;
}

}  // namespace

std::string ShownFileName(std::string_view path, bool output) {
  if (path == kStandardStreamName) return std::string(output ? kStandardOutputName : kStandardInputName);
  return terminal::Printable(path);
}

JobEnd UsageEnd(std::string problem) {
  JobEnd end;
  end.status = JobStatus::Usage;
  end.reason = std::move(problem);
  return end;
}

std::string EndText(const JobEnd& end, bool quiet) {
  // A usage error ignores the summary and the file: it prints the program's name, the problem and
  // the help line.
  if (end.status == JobStatus::Usage) {
    return std::string(kProgramName) + ": " + terminal::Printable(end.reason) + "\n" + std::string(kTryHelp);
  }
  const bool done = end.status == JobStatus::Done;
  // A success prints nothing when quiet or when it has no summary; its note, such as the coded
  // sizes, comes only before a success's summary.
  if (done && (quiet || end.summary.empty())) return {};
  std::string text = done ? end.note : std::string();
  text += end.summary + "\n";
  // The file line appears only with a reason, with "-" shown as standard output or standard input
  // according to fileIsOutput.
  if (!end.reason.empty())
    text += ShownFileName(end.file, end.fileIsOutput) + ": " + terminal::Printable(end.reason) + "\n";
  return text;
}

std::string WarningText(std::string_view warning) {
  return std::string(kProgramName) + ": warning: " + terminal::Printable(warning) + "\n";
}

std::optional<std::string> ArrayNameWarning(const std::string& arrayName) {
  // The identifier test comes first, so a name that is not an identifier is never reported as a
  // keyword.
  const char* what = !cnames::IsIdentifier(arrayName) ? "is not a C identifier"
                     : cnames::IsKeyword(arrayName)   ? "is a C keyword"
                                                      : nullptr;
  if (what == nullptr) return std::nullopt;
  return "the array name '" + arrayName + "' " + what;
}

void WarnOfArrayName(const std::string& arrayName, JobIo& io) {
  if (const auto warning = ArrayNameWarning(arrayName)) io.Warn(*warning);
}

std::string CodedSizesLine(std::uint64_t plainBytes, std::uint64_t codedBytes) {
  return "rle: " + std::to_string(plainBytes) + " bytes coded in " + std::to_string(codedBytes) + " (" +
         RleRatioText(plainBytes, codedBytes) + ")\n";
}

std::string DescribeProblem(const TextProblem& problem) {
  if (problem.position.line == 0) return problem.what;
  return "line " + std::to_string(problem.position.line) + ", column " + std::to_string(problem.position.column) +
         ": " + problem.what;
}

JobEnd FailureEnd(JobStatus status, std::string summary, std::string file, bool isOutput, std::string reason) {
  JobEnd end;
  end.status = status;
  end.summary = std::move(summary);
  end.file = std::move(file);
  end.fileIsOutput = isOutput;
  end.reason = std::move(reason);
  return end;
}

JobEnd OutcomeEnd(const ConversionOutcome& outcome, const Job& job) {
  const bool aboutDestination =
      outcome.result == ConversionResult::DestinationFailed || outcome.result == ConversionResult::DestinationIsSource;
  // Destination failures name files[1] and mark it as output; every other result names files[0],
  // the source.
  return FailureEnd(StatusOf(outcome.result), outcome.message, job.files[aboutDestination ? 1 : 0], aboutDestination,
                    ReasonFor(outcome, job));
}

}  // namespace strixel

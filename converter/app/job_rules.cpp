/*
 * Refuses a job before anything is read. JobProblem checks the choices, the sequence rules first;
 * JobFilesProblem checks the files, the --output rules first, and then requires exactly two files
 * when there is no --output. Each check returns the first problem it meets, so the order of the
 * tests decides which message a job with several problems gets.
 */
#include "job_rules.h"

#include <algorithm>

#include "bundle_conversion.h"

namespace strixel {
namespace {

using Problem = std::optional<std::string>;

// A TilesChoice with zero width comes from --skip-empty without --tiles, so it asks for no tiles.
bool AsksForTiles(const Job& job) { return job.tiles && job.tiles->width != 0; }

// Several pictures in one array: what they do not go with.
Problem SequenceProblem(const Job& job) {
  const bool frames = job.intake.frames.has_value();
  if (!AsksForSequence(job)) return std::nullopt;
  if (job.tiles && !AsksForTiles(job)) return "--skip-empty goes with --tiles";
  if (frames && AsksForTiles(job)) return "--frames and --tiles exclude each other";
  // --output and --table both belong to a header of several pictures, so either one is refused
  // here.
  if (job.output || job.tableName) return "--frames and --tiles make one array of one source; not with --output";
  if (frames && job.intake.frame) return "--frame and --frames exclude each other";
  if (frames && job.intake.trim) return "--trim would cut each frame to a size of its own; use --crop";
  if (AsksForTiles(job) && (job.intake.dither != DitherChoice::None || job.intake.autoThreshold)) {
    return "--tiles takes a fixed threshold: --dither and --threshold auto would make a tile's pixels depend on "
           "the rest of the sheet";
  }
  if (job.form.style == DeclarationStyle::Xbm) return "the xbm profile holds one picture";
  if (job.mode == JobMode::Decode) return "--decode finds the frames or tiles in the text itself";
  return std::nullopt;
}

Problem ChoicesProblem(const Job& job) {
  const IntakeChoices& intake = job.intake;
  const bool compressed = job.form.compression != Compression::None;
  // A threshold of either kind, fixed or auto, excludes every dither method.
  if ((intake.threshold || intake.autoThreshold) && intake.dither != DitherChoice::None) {
    return "--threshold and --dither exclude each other";
  }
  if (job.form.bytes.columnOrder && job.form.bytes.layout == ByteLayout::Rows) {
    return "--column-order goes with the columns layout";
  }
  // --width and --profiles each mean something to one mode only; a job in any other mode is
  // refused.
  if (job.width && job.mode != JobMode::Decode) return "--width goes with --decode";
  if (job.nameProfiles && job.mode != JobMode::Detect) return "--profiles goes with --detect";
  if (compressed && job.form.style == DeclarationStyle::Xbm) {
    return "--compress does not go with the xbm profile, whose readers take the bytes as they are";
  }
  if (compressed && job.mode == JobMode::Detect) return "--detect reads no coded bytes";
  return std::nullopt;
}

// With --output every file is a source with a file name of its own: its
// array's name, and the header replaced whole, need one.
Problem BundleProblem(const Job& job) {
  // Without --output only a stray --table is wrong; the remaining bundle rules are skipped.
  if (!job.output) {
    if (job.tableName) return "--table goes with --output";
    return std::nullopt;
  }
  if (job.mode != JobMode::Convert && job.mode != JobMode::Check) return "--output goes with a conversion or --check";
  if (job.arrayName) return "--name names one array; with --output each is named after its source";
  if (job.files.empty()) return "missing file operand";
  // kMostBundlePictures is the most sources one header may take; the message names it.
  if (job.files.size() > kMostBundlePictures) {
    return "more than " + std::to_string(kMostBundlePictures) + " sources for one header";
  }
  const auto isStream = [](const std::string& file) { return file == kStandardStreamName; };
  // Both the destination and every source are tested against the standard-stream name.
  if (*job.output == kStandardStreamName || std::any_of(job.files.begin(), job.files.end(), isStream)) {
    return "with --output no file may be standard input or output";
  }
  return std::nullopt;
}

}  // namespace

Problem JobProblem(const Job& job) {
  if (auto problem = SequenceProblem(job)) return problem;
  return ChoicesProblem(job);
}

Problem JobFilesProblem(const Job& job) {
  if (auto problem = BundleProblem(job)) return problem;
  // A job with --output has been checked file by file in BundleProblem, so the two-file rule does
  // not apply to it.
  if (job.output) return std::nullopt;
  // One file gives "missing file operand"; three or more give "too many file operands".
  if (job.files.size() != 2) return job.files.size() < 2 ? "missing file operand" : "too many file operands";
  // Both read from standard input, they would read the same bytes.
  const bool bothRead = job.mode == JobMode::Check || job.mode == JobMode::Detect;
  if (bothRead && job.files[0] == kStandardStreamName && job.files[1] == kStandardStreamName) {
    return "standard input can stand for one of the two files only";
  }
  return std::nullopt;
}

}  // namespace strixel

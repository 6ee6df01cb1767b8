#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "declaration_layout.h"
#include "sequence_conversion.h"
#include "source_loader.h"

// A job for the converter: what to make of which files, as strixel-cli's
// options and operands describe it and as the workbench's settings make it.
// What only a terminal needs (help, quiet, the preview drawn there, the
// progress line) is the command line's own.
namespace strixel {

enum class JobMode { Convert, Decode, Check, Detect };

struct Job {
  JobMode mode = JobMode::Convert;
  std::optional<std::string> arrayName;  // --name
  std::optional<std::string> profile;    // --profile, as given: its form is in `form`
  DeclarationForm form;
  std::optional<std::uint32_t> width;  // of the picture a text holds
  bool nameProfiles = false;           // --detect: the profiles beside each form
  IntakeChoices intake;
  std::optional<TilesChoice> tiles;      // --tiles: the picture is a sheet of them
  std::optional<std::string> output;     // --output: every file is a source of this one header
  std::optional<std::string> tableName;  // --table
  std::vector<std::string> files;

  bool operator==(const Job&) const = default;
};

// How a job ended, as strixel-cli's exit status tells it.
enum class JobStatus : int {
  Done = 0,
  LoadFailed = 1,
  NotOneBit = 2,
  HeightNotDivisible = 3,
  DestinationFailed = 4,
  Differs = 5,
  TextUnreadable = 6,
  Usage = 64,
};

// The name that stands for standard input or output among the files.
inline constexpr std::string_view kStandardStreamName = "-";

// Whether the job makes one array of several pictures: frames or tiles.
bool AsksForSequence(const Job& job);

// The array name that a file's name gives: its file name less its
// extension, made a C identifier, or "picture" when nothing of it is left.
std::string ArrayNameOfFile(const std::string& path);

// The array name: --name, else the destination's file name less its
// extension, else the source's.
std::string ArrayNameFor(const Job& job);

}  // namespace strixel

#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "job.h"

// The options that describe a job, one row each: strixel-cli's table takes
// them as they are, the workbench's settings name them, and JobWords says a
// job in them again.
namespace strixel {

// What kind of option each is: the modes say which kinds they take.
enum class JobOptionKind {
  General,      // --name, --check, --detect, --decode
  Declaration,  // --2d, --type, --attribute, --sizes, --lf
  ByteForm,     // --layout, --column-order, --msb-first, --invert
  Intake,       // the options that let any picture in
  Width,        // --width
  Profile,      // --profile: a byte form and a declaration at once
  Profiles,     // --profiles
  Compress,     // --compress: how the bytes are stored, written and read back
  Bundle,       // --output, --table: several pictures in one header
  Sequence,     // --tiles, --skip-empty: several pictures in one array
};

// What one option did to the job: nothing wrong, or the problem.
using OptionProblem = std::optional<std::string>;

struct JobOption {
  std::string_view name;  // the long name, without "--"
  JobOptionKind kind;
  bool takesValue;
  char letter;  // of a short form, or 0
  OptionProblem (*apply)(Job& job, std::string_view value);
};

// In the order in which JobWords says them.
std::span<const JobOption> JobOptions();

const JobOption* FindJobOption(std::string_view name);

// Applies one option, as the command line would; an unknown name is a
// problem too.
OptionProblem ApplyJobOption(Job& job, std::string_view name, std::string_view value = {});

// The words that give the job to strixel-cli, less the program's name:
// the mode, the options in the table's order (--profile before the options
// that change what it set) and the files. Parsed again they give the job.
std::vector<std::string> JobWords(const Job& job);

}  // namespace strixel

#include "job.h"

#include "array_name.h"
#include "c_names.h"
#include "path_rules.h"

namespace strixel {
namespace {

// A name for the array when neither file has one.
constexpr std::string_view kFallbackArrayName = "picture";

}  // namespace

bool AsksForSequence(const Job& job) { return job.intake.frames || job.tiles; }

std::string ArrayNameOfFile(const std::string& path) {
  // A name taken from a file name is made one that C takes: the user did
  // not write it, and it goes into code.
  std::string derived;
  if (path != kStandardStreamName) derived = cnames::IdentifierOf(DeriveArrayName(path, paths::kSeparators));
  return derived.empty() ? std::string(kFallbackArrayName) : derived;
}

std::string ArrayNameFor(const Job& job) {
  if (job.arrayName) return *job.arrayName;
  const std::string& destination = job.files[1];
  return ArrayNameOfFile(destination != kStandardStreamName ? destination : job.files[0]);
}

}  // namespace strixel

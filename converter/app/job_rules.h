#pragma once

#include <optional>
#include <string>

#include "job.h"

// What a job may not ask, refused before anything is read: options that
// exclude each other or mean nothing to the job.
namespace strixel {

// Why the job's choices cannot be carried out together, or nothing.
std::optional<std::string> JobProblem(const Job& job);

// Why the job's files do not fit it: too few or too many, streams where a
// file must be named, a header of several pictures that cannot be made.
std::optional<std::string> JobFilesProblem(const Job& job);

}  // namespace strixel

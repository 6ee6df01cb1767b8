/*
 * The base JobIo has no standard input, whatever limit is asked.
 */
#include "job_io.h"

namespace strixel {

FileRead JobIo::ReadStandardInput(std::uint64_t) { return {std::nullopt, "there is no standard input"}; }

}  // namespace strixel

#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string_view>
#include <vector>

#include "command_io.h"
#include "exit_status.h"

namespace glyphwright {

// No input may hold more: far above any valid one (a BDF font of all of
// Unicode is a few megabytes), and small enough to hold in memory.
inline constexpr std::uint64_t kMostInputBytes = std::uint64_t{64} << 20;

enum ExitCode : int {
  kExitSuccess = cli::kExitSuccess,
  kExitIncorrectInput = 1,
  kExitConversionError = 2,
  kExitMalformedInput = 3,
  kExitUnsuitableInput = 4,
  kExitUsage = cli::kExitUsage,
  kExitWriteFailed = cli::kExitIoError,
};

// `arguments` excludes the program name. All of standard output is written
// at the end, in one piece, so that a failed write is reported once.
int RunGlyphwrightCli(const std::vector<std::string_view>& arguments, cli::CommandIo& io);

// The same over iostreams: `in` stands for standard input.
int RunGlyphwrightCli(const std::vector<std::string_view>& arguments, std::istream& in, std::ostream& out,
                      std::ostream& err);

}  // namespace glyphwright

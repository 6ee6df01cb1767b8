#pragma once

// The exit statuses that both command lines give alike, as <sysexits.h>
// numbers them; each tool adds its own between 1 and 63.
namespace cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitUsage = 64;    // EX_USAGE: the command line is wrong
inline constexpr int kExitIoError = 74;  // EX_IOERR: standard output cannot be written

}  // namespace cli

/*
 * Runs the command-line entry point in this process with string streams for input, output and
 * errors, so a test gets the exit code and both texts.
 */
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "strixel_cli.h"

namespace strixel::testing {

struct CliRun {
  int exitCode;
  std::string out;
  std::string err;
};

// strixel-cli in this process, its output kept.
inline CliRun RunCli(std::vector<std::string> arguments) {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  cli::StreamIo io(in, out, err);
  // The views point into `arguments`, which this function owns until it returns.
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  const int exitCode = RunStrixelCli(views, io);
  return {exitCode, out.str(), err.str()};
}

}  // namespace strixel::testing

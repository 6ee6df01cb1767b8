#pragma once

#include <string>
#include <vector>

#include "strixel_cli.h"

namespace strixel::testing {

// Keeps what the command line writes.
class StringOutput : public CliOutput {
 public:
  void Out(std::string_view text) override { out += text; }
  void Err(std::string_view text) override { err += text; }
  std::string out;
  std::string err;
};

struct CliRun {
  int exitCode;
  std::string out;
  std::string err;
};

// strixel-cli in this process, its output kept.
inline CliRun RunCli(std::vector<std::string> arguments) {
  StringOutput output;
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  const int exitCode = RunStrixelCli(views, output);
  return {exitCode, output.out, output.err};
}

}  // namespace strixel::testing

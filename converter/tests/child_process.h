#pragma once

#include <string>

namespace strixel::testing {

struct ProgramRun {
  int exitCode = -1;
  std::string output;  // what the command wrote to its standard output
};

// Runs a shell command and waits for it.
ProgramRun RunProgram(const std::string& command);

// The text in single quotes, safe in a shell command.
std::string Quoted(const std::string& text);

}  // namespace strixel::testing

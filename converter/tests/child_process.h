#pragma once

#include <sys/resource.h>

#include <functional>
#include <string>

namespace strixel::testing {

struct ProgramRun {
  int exitCode = -1;
  std::string output;  // what the command wrote to its standard output
};

// Runs a shell command and waits for it.
ProgramRun RunProgram(const std::string& command);

// Runs `work` in a child process whose resource is limited, and gives the
// text it returned, or what ended the child otherwise.
std::string RunUnderLimit(int resource, rlim_t limit, const std::function<std::string()>& work);

// The text in single quotes, safe in a shell command.
std::string Quoted(const std::string& text);

}  // namespace strixel::testing

#pragma once

#include <string>
#include <vector>

#include "cli_io.h"
#include "cli_options.h"

namespace glyphwright {

// The name of standard input where a file may be named.
inline constexpr std::string_view kStandardInputName = "-";

// What a command gives: standard output's text, the lines for standard
// error (shown as a terminal may show them), and the exit status.
struct CommandResult {
  std::string output;
  std::vector<std::string> messages;
  int exitCode = 0;
};

// A message of the command line's own, named by the program.
std::string ProgramMessage(const std::string& problem);

// The text of FILE, or of standard input where there is none or it is "-";
// nothing after adding the reason to the result.
std::optional<std::string> ReadInput(const std::optional<std::string>& file, CliIo& io, CommandResult& result);

// How messages name the input.
std::string InputName(const std::optional<std::string>& file);

CommandResult RunExport(const CliRequest& request, CliIo& io);
CommandResult RunImport(const CliRequest& request, CliIo& io);
CommandResult RunFontExport(const CliRequest& request, CliIo& io);
CommandResult RunFontImport(const CliRequest& request, CliIo& io);
CommandResult RunBdf(const CliRequest& request, CliIo& io);

}  // namespace glyphwright

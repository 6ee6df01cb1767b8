#pragma once

#include <string>
#include <vector>

#include "cli_options.h"
#include "command_io.h"
#include "descriptors.h"
#include "glyphwright_cli.h"

namespace glyphwright {

// The name of standard input where a file may be named.
inline constexpr std::string_view kStandardInputName = cli::kStandardStreamName;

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
std::optional<std::string> ReadInput(const std::optional<std::string>& file, cli::CommandIo& io, CommandResult& result);

// A font's bytes: a named regular file mapped, so that a large font costs
// only the pages its glyphs need; any other input read as ReadInput reads it.
struct FontInput {
  std::optional<platform::MappedFile> mapped;
  std::string text;

  std::string_view Bytes() const { return mapped ? std::string_view(mapped->Data(), mapped->Size()) : text; }
};
std::optional<FontInput> ReadFontInput(const std::optional<std::string>& file, cli::CommandIo& io,
                                       CommandResult& result);

// How messages name the input.
std::string InputName(const std::optional<std::string>& file);

CommandResult RunExport(const CliRequest& request, cli::CommandIo& io);
CommandResult RunImport(const CliRequest& request, cli::CommandIo& io);
CommandResult RunFontExport(const CliRequest& request, cli::CommandIo& io);
CommandResult RunFontImport(const CliRequest& request, cli::CommandIo& io);
CommandResult RunBdf(const CliRequest& request, cli::CommandIo& io);
// font-export and font-import with --format sheet, bdf or u8g2.
CommandResult RunFontConvert(const CliRequest& request, cli::CommandIo& io);

}  // namespace glyphwright

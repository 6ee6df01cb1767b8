/*
 * Runs one command-line invocation from start to finish. The arguments are parsed into a request;
 * a usage error goes straight to standard error with a hint to try --help. Otherwise the request
 * is dispatched to its command, which returns output, messages and an exit code without writing
 * anything itself. Output is written first, then every message in a single write to standard
 * error, and a failed output write overrides the command's exit code. The iostream overload wraps
 * its streams in an adapter and takes the same path.
 */
#include "glyphwright_cli.h"

#include <cerrno>
#include <cstring>

#include "cli_commands.h"
#include "cli_options.h"
#include "terminal_text.h"
#include "version.h"

namespace glyphwright {
namespace {

constexpr std::string_view kTryHelp = "Try 'glyphwright-cli --help'.\n";
constexpr std::string_view kVersionText = "glyphwright-cli " STRIXEL_VERSION "\n";

// --help is checked before --version, and both are checked before any command, so neither one
// reads input.
CommandResult RunCommand(const CliRequest& request, cli::CommandIo& io) {
  if (request.help) return {std::string(kHelpText), {}, kExitSuccess};
  if (request.version) return {std::string(kVersionText), {}, kExitSuccess};
  switch (request.command) {
    case CliCommand::Export: return RunExport(request, io);
    case CliCommand::Import: return RunImport(request, io);
    case CliCommand::FontExport: return RunFontExport(request, io);
    case CliCommand::FontImport: return RunFontImport(request, io);
    case CliCommand::Bdf: return RunBdf(request, io);
  }
  return {};
}

// Each message is made printable for the terminal and given its own line, and all of them go out
// in one write.
void ShowMessages(const std::vector<std::string>& messages, cli::CommandIo& io) {
  std::string text;
  for (const auto& message : messages) text += terminal::Printable(message) + "\n";
  if (!text.empty()) io.WriteStandardError(text);
}

}  // namespace

int RunGlyphwrightCli(const std::vector<std::string_view>& arguments, cli::CommandIo& io) {
  const ParsedRequest parsed = ParseCliArguments(arguments);
  if (!parsed.request) {
    // The parse error is made printable in the same way as a command's messages.
    io.WriteStandardError(terminal::Printable(ProgramMessage(parsed.error)) + "\n" + std::string(kTryHelp));
    return kExitUsage;
  }
  CommandResult result = RunCommand(*parsed.request, io);
  // Empty output skips the write entirely, so failed commands never touch standard output.
  const int writeError = result.output.empty() ? 0 : io.WriteStandardOutput(result.output);
  // The reader went away: nothing is left to tell.
  if (writeError == EPIPE) return kExitWriteFailed;
  // Any write error other than a closed pipe is reported, and kExitWriteFailed replaces whatever
  // exit code the command had.
  if (writeError != 0) {
    result.messages.push_back(
        ProgramMessage("cannot write standard output: " + std::string(std::strerror(writeError))));
    result.exitCode = kExitWriteFailed;
  }
  // Messages come after the output write, so a write failure is among them.
  ShowMessages(result.messages, io);
  return result.exitCode;
}

int RunGlyphwrightCli(const std::vector<std::string_view>& arguments, std::istream& in, std::ostream& out,
                      std::ostream& err) {
  // `in` serves as standard input, and `out` and `err` take the two output streams.
  cli::StreamIo io(in, out, err);
  return RunGlyphwrightCli(arguments, io);
}

}  // namespace glyphwright

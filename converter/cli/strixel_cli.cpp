#include "strixel_cli.h"

#include <cstring>

#include "cli_inputs.h"
#include "cli_messages.h"
#include "cli_modes.h"
#include "terminal_text.h"
#include "version.h"

namespace strixel {

namespace {

int RunRequest(const CliRequest& request, cli::CommandIo& io, ConversionProgress& progress) {
  if (request.help) {
    io.WriteStandardOutput(HelpText());
    return kExitConverted;
  }
  if (request.version) {
    io.WriteStandardOutput(std::string(kProgramName) + " " + STRIXEL_VERSION + "\n");
    return kExitConverted;
  }
  if (request.output) {
    return request.mode == CliMode::Check ? RunCheckBundle(request, io) : RunConvertBundle(request, io, progress);
  }
  switch (request.mode) {
    case CliMode::Convert: return RunConvert(request, io, progress);
    case CliMode::Check: return RunCheck(request, io);
    case CliMode::Detect: return RunDetect(request, io);
    case CliMode::Decode: return RunDecode(request, io);
  }
  return kExitUsage;
}

}  // namespace

int RunStrixelCli(const std::vector<std::string_view>& arguments, cli::CommandIo& io) {
  ConversionProgress progress;
  return RunStrixelCli(arguments, io, progress);
}

int RunStrixelCli(const std::vector<std::string_view>& arguments, cli::CommandIo& io, ConversionProgress& progress) {
  const ParsedArguments parsed = ParseArguments(arguments);
  if (!parsed.request) {
    io.WriteStandardError(std::string(kProgramName) + ": " + terminal::Printable(parsed.problem) + "\n" +
                          std::string(kTryHelp));
    return kExitUsage;
  }
  const int exitCode = RunRequest(*parsed.request, io, progress);
  // What went to standard output is part of the work: a failure to write it
  // fails the run. A declaration for DEST "-" has said so already.
  const int error = io.StandardOutputError();
  if (error == 0 || exitCode == kExitDestinationFailed) return exitCode;
  io.WriteStandardError(std::string(kProgramName) + ": cannot write standard output: " + std::strerror(error) + "\n");
  return kExitDestinationFailed;
}

}  // namespace strixel

#include "strixel_cli.h"

#include "cli_context.h"
#include "terminal_text.h"
#include "version.h"

namespace strixel {

namespace {

int RunRequest(const CliRequest& request, CliOutput& output) {
  if (request.help) {
    output.Out(HelpText());
    return kExitConverted;
  }
  if (request.version) {
    output.Out(std::string(kProgramName) + " " + STRIXEL_VERSION + "\n");
    return kExitConverted;
  }
  switch (request.mode) {
    case CliMode::Convert: return RunConvert(request, output);
    case CliMode::Check: return RunCheck(request, output);
    case CliMode::Detect: return RunDetect(request, output);
    case CliMode::Decode: return RunDecode(request, output);
  }
  return kExitUsage;
}

}  // namespace

int RunStrixelCli(const std::vector<std::string_view>& arguments, CliOutput& output) {
  const ParsedArguments parsed = ParseArguments(arguments);
  if (!parsed.request) {
    output.Err(std::string(kProgramName) + ": " + terminal::Printable(parsed.problem) + "\n" + std::string(kTryHelp));
    return kExitUsage;
  }
  const int exitCode = RunRequest(*parsed.request, output);
  // What went to standard output is part of the work: a failure to write it
  // fails the run.
  const std::string problem = output.OutProblem();
  if (problem.empty()) return exitCode;
  output.Err(std::string(kProgramName) + ": cannot write standard output: " + problem + "\n");
  return kExitDestinationFailed;
}

}  // namespace strixel

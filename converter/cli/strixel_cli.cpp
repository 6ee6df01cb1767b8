#include "strixel_cli.h"

#include "cli_context.h"
#include "terminal_text.h"
#include "version.h"

namespace strixel {

int RunStrixelCli(const std::vector<std::string_view>& arguments, CliOutput& output) {
  const ParsedArguments parsed = ParseArguments(arguments);
  if (!parsed.request) {
    output.Err(std::string(kProgramName) + ": " + terminal::Printable(parsed.problem) + "\n" + std::string(kTryHelp));
    return kExitUsage;
  }
  const CliRequest& request = *parsed.request;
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

}  // namespace strixel

#include "strixel_cli.h"

#include "cli_context.h"
#include "terminal_text.h"
#include "version.h"

namespace strixel {

int RunStrixelCli(const std::vector<std::string_view>& arguments, std::ostream& out, std::ostream& err,
                  bool errIsTerminal) {
  const ParsedArguments parsed = ParseArguments(arguments);
  if (!parsed.request) {
    err << kProgramName << ": " << terminal::Printable(parsed.problem) << "\n"
        << "Try '" << kProgramName << " --help'.\n";
    return kExitUsage;
  }
  const CliRequest& request = *parsed.request;
  if (request.help) {
    out << HelpText();
    return kExitConverted;
  }
  if (request.version) {
    out << kProgramName << " " << STRIXEL_VERSION << "\n";
    return kExitConverted;
  }
  out.flush();
  const CliStreams streams{out, err, errIsTerminal};
  switch (request.mode) {
    case CliMode::Convert: return RunConvert(request, streams);
    case CliMode::Check: return RunCheck(request, streams);
    case CliMode::Detect: return RunDetect(request, streams);
    case CliMode::Decode: return RunDecode(request, streams);
  }
  return kExitUsage;
}

}  // namespace strixel

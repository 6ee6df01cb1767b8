#include "command_line.h"

#include <QCommandLineParser>
#include <cstdio>

#include "version.h"

namespace windowparts {
namespace {

// The exit status of a wrong command line, as the command-line tools use.
constexpr int kUsageError = 64;
// The parser's help names the program as it was started, or by a
// placeholder before the application object exists; its usage line names
// it as the user knows it.
QString HelpText(const QCommandLineParser& parser, const ProgramDescription& program, const ProgramArguments& taken) {
  const QString text = parser.helpText();
  const QString arguments = taken.usage.isEmpty() ? QString() : " " + taken.usage;
  return "Usage: " + program.name + " [options]" + arguments + text.mid(text.indexOf('\n'));
}

}  // namespace

std::optional<CommandLineReply> ReplyToCommandLine(const QStringList& arguments, const ProgramDescription& program,
                                                   const ProgramArguments& taken) {
  QCommandLineParser parser;
  parser.setApplicationDescription(taken.usage.isEmpty()
                                       ? program.summary + "\nIt takes no arguments other than the options below."
                                       : program.summary);
  const QCommandLineOption help({"h", "help"}, "Displays this help and exits.");
  const QCommandLineOption version({"v", "version"}, "Displays the version and exits.");
  parser.addOption(help);
  parser.addOption(version);
  parser.addOptions(taken.options);
  if (!parser.parse(arguments)) {
    return CommandLineReply{kUsageError, {}, program.name + ": " + parser.errorText() + "\n"};
  }
  if (parser.isSet(help)) return CommandLineReply{0, HelpText(parser, program, taken), {}};
  if (parser.isSet(version)) return CommandLineReply{0, program.name + " " + STRIXEL_VERSION + "\n", {}};
  if (!taken.usage.isEmpty()) {
    const QString problem = taken.problem ? taken.problem(parser) : QString();
    if (problem.isEmpty()) return std::nullopt;
    return CommandLineReply{kUsageError, {}, program.name + ": " + problem + "\n"};
  }
  if (!parser.positionalArguments().isEmpty()) {
    const QString message = program.name + ": takes no arguments, not '" + parser.positionalArguments().first() + "'\n";
    return CommandLineReply{kUsageError, {}, message};
  }
  return std::nullopt;
}

QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  return arguments;
}

int PrintReply(const CommandLineReply& reply) {
  std::fputs(reply.standardOutput.toLocal8Bit().constData(), stdout);
  std::fputs(reply.standardError.toLocal8Bit().constData(), stderr);
  return reply.exitStatus;
}

}  // namespace windowparts

/*
 * Builds a QCommandLineParser from a program's description and parses the arguments with it. The
 * result is either a reply to print (help, version, or a usage error with status 64) or the files,
 * option names and values the window opens with. ReplyToCommandLine keeps only the reply, and
 * PrintReply writes it out and returns its exit status.
 */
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
QString HelpText(const QCommandLineParser& parser, const ProgramDescription& program) {
  const QString text = parser.helpText();
  return "Usage: " + program.name + " [options]" + text.mid(text.indexOf('\n'));
}

}  // namespace

std::optional<CommandLineReply> ReplyToCommandLine(const QStringList& arguments, const ProgramDescription& program) {
  return ParseWindowCommandLine(arguments, program).reply;
}

WindowCommandLine ParseWindowCommandLine(const QStringList& arguments, const ProgramDescription& program) {
  QCommandLineParser parser;
  // An empty operand means the program takes no files; this changes the description and makes any
  // positional argument an error below.
  const bool takesFiles = !program.operand.isEmpty();
  parser.setApplicationDescription(
      takesFiles ? program.summary : program.summary + "\nIt takes no arguments other than the options below.");
  const QCommandLineOption help({"h", "help"}, "Displays this help and exits.");
  const QCommandLineOption version({"v", "version"}, "Displays the version and exits.");
  parser.addOption(help);
  parser.addOption(version);
  for (const ProgramOption& option : program.options) {
    parser.addOption(QCommandLineOption(option.name, option.description, option.valueName));
  }
  if (takesFiles) parser.addPositionalArgument(program.operand, program.operandHelp, "[" + program.operand + "...]");
  if (!parser.parse(arguments)) {
    // An unknown option or a missing value lands here: status 64, and the parser's error after the
    // program name on standard error.
    return {CommandLineReply{kUsageError, {}, program.name + ": " + parser.errorText() + "\n"}, {}, {}, {}};
  }
  // Help is checked before version, so giving both prints the help.
  if (parser.isSet(help)) return {CommandLineReply{0, HelpText(parser, program), {}}, {}, {}, {}};
  if (parser.isSet(version)) return {CommandLineReply{0, program.name + " " + STRIXEL_VERSION + "\n", {}}, {}, {}, {}};
  // Stray arguments are rejected only after help and version, so "-h stray" still prints the help.
  if (!takesFiles && !parser.positionalArguments().isEmpty()) {
    const QString message = program.name + ": takes no arguments, not '" + parser.positionalArguments().first() + "'\n";
    return {CommandLineReply{kUsageError, {}, message}, {}, {}, {}};
  }
  WindowCommandLine given{std::nullopt, parser.positionalArguments(), {}, {}};
  for (const ProgramOption& option : program.options) {
    // Only the options that were given are listed, and a value is stored only for options with a
    // value name.
    if (!parser.isSet(option.name)) continue;
    given.options.append(option.name);
    if (!option.valueName.isEmpty()) given.values.insert(option.name, parser.value(option.name));
  }
  // The program's own check runs last, on the collected files and options; a non-empty answer
  // becomes a usage error.
  if (program.problem) {
    if (const QString problem = program.problem(given); !problem.isEmpty()) {
      return {CommandLineReply{kUsageError, {}, program.name + ": " + problem + "\n"}, {}, {}, {}};
    }
  }
  return given;
}

QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  // Each argument is decoded from the local 8-bit encoding.
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  return arguments;
}

int PrintReply(const CommandLineReply& reply) {
  std::fputs(reply.standardOutput.toLocal8Bit().constData(), stdout);
  std::fputs(reply.standardError.toLocal8Bit().constData(), stderr);
  return reply.exitStatus;
}

}  // namespace windowparts

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace windowparts {

// What a window program says about itself on the command line.
struct ProgramDescription {
  QString name;     // "Strixel"
  QString summary;  // one sentence: what the window does
};

// What to print and how to end, for a command line that is not just the
// program's name.
struct CommandLineReply {
  int exitStatus = 0;
  QString standardOutput;
  QString standardError;
};

// The window programs take no arguments but --help and --version. Nothing
// when the window is to open; otherwise the help, the version or the error
// to print. Nothing here needs a display.
std::optional<CommandLineReply> ReplyToCommandLine(const QStringList& arguments, const ProgramDescription& program);

QStringList ArgumentsOf(int argc, char** argv);

// Prints the reply on the terminal and returns its exit status.
int PrintReply(const CommandLineReply& reply);

}  // namespace windowparts

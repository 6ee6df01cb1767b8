#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace windowparts {

// An option of a window program beyond --help and --version: its long
// name, what it does, and the name of its value where it takes one.
struct ProgramOption {
  QString name;
  QString description;
  QString valueName = {};
};

struct WindowCommandLine;

// What a window program says about itself on the command line.
struct ProgramDescription {
  QString name;     // "Strixel"
  QString summary;  // one sentence: what the window does
  // The files it opens when they are named, as the help shows them
  // ("PICTURE"), and what it does with them; none when it takes no
  // arguments.
  QString operand = {};
  QString operandHelp = {};
  // Its options beyond --help and --version.
  QList<ProgramOption> options = {};
  // What is wrong with the files and options given, for a usage error;
  // empty when nothing is.
  std::function<QString(const WindowCommandLine&)> problem = {};
};

// What to print and how to end, for a command line that is not just the
// program's name.
struct CommandLineReply {
  int exitStatus = 0;
  QString standardOutput;
  QString standardError;
};

// The window programs take no arguments but --help and --version, and the
// files and options their description names. Nothing when the window is to
// open; otherwise the help, the version or the error to print. Nothing here
// needs a display.
std::optional<CommandLineReply> ReplyToCommandLine(const QStringList& arguments, const ProgramDescription& program);

// The same, and when the window is to open, the files and options it was
// given.
struct WindowCommandLine {
  std::optional<CommandLineReply> reply;
  QStringList files;
  QStringList options;            // the long names of those given
  QMap<QString, QString> values;  // of those given that take a value
};

WindowCommandLine ParseWindowCommandLine(const QStringList& arguments, const ProgramDescription& program);

QStringList ArgumentsOf(int argc, char** argv);

// Prints the reply on the terminal and returns its exit status.
int PrintReply(const CommandLineReply& reply);

}  // namespace windowparts

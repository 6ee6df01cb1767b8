#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace windowparts {

// What a window program says about itself on the command line.
struct ProgramDescription {
  QString name;     // "Strixel"
  QString summary;  // one sentence: what the window does
};

// What a program that takes arguments shows of them on its usage line
// ("[FONT]"), its options beside --help and --version, and what is wrong
// with the arguments and options given (empty: nothing). A program
// without `usage` takes no arguments.
struct ProgramArguments {
  QString usage;
  QList<QCommandLineOption> options;
  std::function<QString(const QCommandLineParser&)> problem;
};

// What to print and how to end, for a command line that is not just the
// program's name.
struct CommandLineReply {
  int exitStatus = 0;
  QString standardOutput;
  QString standardError;
};

// The window programs take --help, --version and what their description
// names. Nothing
// when the window is to open; otherwise the help, the version or the error
// to print. Nothing here needs a display.
std::optional<CommandLineReply> ReplyToCommandLine(const QStringList& arguments, const ProgramDescription& program,
                                                   const ProgramArguments& taken = {});

QStringList ArgumentsOf(int argc, char** argv);

// Prints the reply on the terminal and returns its exit status.
int PrintReply(const CommandLineReply& reply);

}  // namespace windowparts

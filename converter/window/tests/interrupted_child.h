#pragma once

#include <signal.h>

#include <QEventLoop>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QStringList>
#include <functional>

namespace strixel::testing {

// How the interrupt child ended that was to be signalled while it wrote.
struct InterruptedChild {
  bool signalled = false;
  QProcess::ExitStatus exitStatus = QProcess::NormalExit;
  int exitCode = 0;
};

// Runs the interrupt child (STRIXEL_INTERRUPT_CHILD) with the arguments and
// sends it the signal as soon as `writing` finds, at a change of the
// folder, that it has begun to write; returns once the child has ended.
inline InterruptedChild RunInterruptedChild(const QString& folder, const QStringList& arguments, int signalNumber,
                                            const std::function<bool()>& writing) {
  InterruptedChild ended;
  QFileSystemWatcher watcher({folder});
  QProcess child;
  QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &watcher, [&] {
    if (!ended.signalled && writing())
      ended.signalled = ::kill(static_cast<pid_t>(child.processId()), signalNumber) == 0;
  });
  QEventLoop untilEnded;
  QObject::connect(&child, &QProcess::finished, &untilEnded, &QEventLoop::quit);
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  child.start(STRIXEL_INTERRUPT_CHILD, arguments);
  if (!child.waitForStarted()) return ended;
  untilEnded.exec();
  ended.exitStatus = child.exitStatus();
  ended.exitCode = child.exitCode();
  return ended;
}

}  // namespace strixel::testing

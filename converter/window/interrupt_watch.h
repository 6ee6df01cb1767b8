#pragma once

#include <QObject>

namespace strixel {

// Brings an interrupt (SIGINT, SIGTERM, SIGHUP) safely into the event loop:
// by the time `interrupted` is emitted, the temporary file of a replacement
// in progress is gone already. Only one watch works in a process.
class InterruptWatch : public QObject {
  Q_OBJECT

 public:
  explicit InterruptWatch(QObject* parent = nullptr);

 signals:
  void interrupted(int signalNumber);

 private:
  void readSignal();

  int descriptor_ = -1;
};

}  // namespace strixel

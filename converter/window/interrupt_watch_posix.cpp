// What the window knows of POSIX signals: the descriptor that the interrupt
// handler writes to, read here.
#include <unistd.h>

#include <QSocketNotifier>

#include "interrupt_watch.h"
#include "interrupts.h"

namespace strixel {

InterruptWatch::InterruptWatch(QObject* parent) : QObject(parent), descriptor_(NotifyOnInterrupt()) {
  if (descriptor_ < 0) return;
  auto* notifier = new QSocketNotifier(descriptor_, QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, &InterruptWatch::readSignal);
}

void InterruptWatch::readSignal() {
  unsigned char signalNumber = 0;
  if (::read(descriptor_, &signalNumber, 1) == 1) emit interrupted(signalNumber);
}

}  // namespace strixel

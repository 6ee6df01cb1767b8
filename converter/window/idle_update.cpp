#include "idle_update.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace strixel {

IdleUpdate::IdleUpdate(QWidget& window, std::function<void()> rule, QObject* parent)
    : QObject(parent), window_(window), rule_(std::move(rule)) {
  // A zero timer fires once the events queued before it are handled.
  idle_.setSingleShot(true);
  idle_.setInterval(0);
  connect(&idle_, &QTimer::timeout, this, &IdleUpdate::applyAtIdleTime);
  QCoreApplication::instance()->installEventFilter(this);
  idle_.start();
}

void IdleUpdate::applyAtIdleTime() {
  if (paused_ || !window_.isVisible() || !window_.isEnabled()) return;
  if (QApplication::activeModalWidget() != nullptr) return;
  rule_();
}

bool IdleUpdate::eventFilter(QObject* watched, QEvent* event) {
  // Any event handled may have changed what the rule reads; our own timer's
  // does not, or the updates would never come to rest.
  if (watched != &idle_ && !idle_.isActive()) idle_.start();
  return QObject::eventFilter(watched, event);
}

}  // namespace strixel

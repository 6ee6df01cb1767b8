#include "action_list.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace strixel {

ActionList::ActionList(QWidget& window, QObject* parent) : QObject(parent), window_(window) {
  // A zero timer fires once the events queued before it are handled.
  idle_.setSingleShot(true);
  idle_.setInterval(0);
  connect(&idle_, &QTimer::timeout, this, &ActionList::RunIdleUpdate);
  QCoreApplication::instance()->installEventFilter(this);
  idle_.start();
}

void ActionList::Add(QAction* action) { actions_.emplace_back(action); }

bool ActionList::UpdateAction(QAction* action) {
  bool handled = false;
  if (onUpdate_) onUpdate_(action, handled);
  return handled;
}

void ActionList::UpdateActions() {
  for (const auto& action : actions_) {
    if (action) UpdateAction(action);
  }
}

void ActionList::Execute(QAction* action) {
  UpdateAction(action);
  if (action->isEnabled()) action->trigger();
}

void ActionList::RunIdleUpdate() {
  if (window_.isVisible() && window_.isEnabled() && QApplication::activeModalWidget() == nullptr) UpdateActions();
}

bool ActionList::eventFilter(QObject* watched, QEvent* event) {
  // Any event handled may have changed what the rule reads; our own timer's
  // does not, or the updates would never come to rest.
  if (watched != &idle_ && !idle_.isActive()) idle_.start();
  return QObject::eventFilter(watched, event);
}

}  // namespace strixel

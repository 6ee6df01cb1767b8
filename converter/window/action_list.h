#pragma once

#include <QAction>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

class QWidget;

namespace strixel {

// Actions whose enabled state a handler recomputes whenever the program has
// handled its pending events (idle time) and right before one executes.
class ActionList : public QObject {
  Q_OBJECT

 public:
  // `Action` is the one being updated; `Handled` starts false.
  using UpdateHandler = std::function<void(QAction* Action, bool& Handled)>;

  // Updates run only while `window` is visible and no modal dialog or
  // message box holds the program.
  ActionList(QWidget& window, QObject* parent);

  void Add(QAction* action);
  void SetOnUpdate(UpdateHandler handler) { onUpdate_ = std::move(handler); }

  // Runs the update for every action now.
  void UpdateActions();
  // Updates the action, then triggers it if it is still enabled.
  void Execute(QAction* action);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool UpdateAction(QAction* action);
  void RunIdleUpdate();

  QWidget& window_;
  std::vector<QPointer<QAction>> actions_;
  UpdateHandler onUpdate_;
  QTimer idle_;
};

}  // namespace strixel

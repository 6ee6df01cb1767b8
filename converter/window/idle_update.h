#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

namespace strixel {

// Applies a rule, such as which commands are enabled, whenever the program
// has handled its pending events (idle time): while the window is visible,
// no modal dialog or message box holds the program and no work of the
// window runs.
class IdleUpdate : public QObject {
  Q_OBJECT

 public:
  IdleUpdate(QWidget& window, std::function<void()> rule, QObject* parent);

  void setPaused(bool paused) { paused_ = paused; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applyAtIdleTime();

  QWidget& window_;
  std::function<void()> rule_;
  QTimer idle_;
  bool paused_ = false;
};

}  // namespace strixel

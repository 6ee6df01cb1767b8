#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>

class QEventLoop;
class QProgressDialog;
class QWidget;

namespace windowparts {

// Runs work that cannot be divided (reading a whole font) on a thread of its
// own, so that the window keeps drawing itself meanwhile. The window is
// disabled and the cursor busy; work that takes longer than about half a
// second shows a progress dialog whose Cancel stops waiting for it. The
// work then still ends on its thread, so it must own what it writes to.
class BackgroundWork : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kDefaultDialogDelay{500};

  BackgroundWork(QWidget& window, QString label);

  // Returns once the work has ended (true) or was cancelled (false).
  bool run(std::function<void()> work);

  void setDialogDelay(std::chrono::milliseconds delay) { dialogDelay_ = delay; }

 signals:
  // The progress dialog has appeared.
  void progressDialogShown(QProgressDialog* dialog);

 private:
  // The dialog whose Cancel ends the wait of `loop`.
  QProgressDialog* showProgressDialog(QEventLoop& loop);

  QWidget& window_;
  QString label_;
  std::chrono::milliseconds dialogDelay_ = kDefaultDialogDelay;
};

}  // namespace windowparts

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class QEventLoop;
class QProgressDialog;
class QWidget;

namespace windowparts {

// Runs work that cannot be divided (reading a whole font) on a thread of its
// own, so that the window keeps drawing itself meanwhile. The window is
// disabled and the cursor busy; work that takes longer than about half a
// second shows a progress dialog whose Cancel stops waiting for it. The
// work then still ends on its thread, so it must own what it writes to; the
// thread is joined before this object goes, so that none outlives the
// window, nor the application whose event loop it posts to.
class BackgroundWork : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kDefaultDialogDelay{500};

  BackgroundWork(QWidget& window, QString label);
  // Waits for the work whose wait was cancelled.
  ~BackgroundWork() override;

  // Returns once the work has ended (true) or was cancelled (false).
  bool run(std::function<void()> work);

  void setDialogDelay(std::chrono::milliseconds delay) { dialogDelay_ = delay; }

 signals:
  // The progress dialog has appeared.
  void progressDialogShown(QProgressDialog* dialog);

 private:
  // The dialog whose Cancel ends the wait of `loop`.
  QProgressDialog* showProgressDialog(QEventLoop& loop);

  // The threads of cancelled waits whose work has since ended.
  void joinEndedThreads();

  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> ended;
  };

  QWidget& window_;
  QString label_;
  std::vector<Worker> workers_;
  std::chrono::milliseconds dialogDelay_ = kDefaultDialogDelay;
};

}  // namespace windowparts

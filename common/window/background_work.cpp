#include "background_work.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include "application_title.h"
#include "form_font.h"

namespace windowparts {

BackgroundWork::BackgroundWork(QWidget& window, QString label)
    : QObject(&window), window_(window), label_(std::move(label)) {}

BackgroundWork::~BackgroundWork() {
  for (Worker& worker : workers_) worker.thread.join();
}

void BackgroundWork::joinEndedThreads() {
  std::erase_if(workers_, [](Worker& worker) {
    if (!*worker.ended) return false;
    worker.thread.join();
    return true;
  });
}

bool BackgroundWork::run(std::function<void()> work) {
  // What the thread and the window share outlives a cancelled wait: the
  // thread tells the loop it has ended only while the loop still listens.
  struct Shared {
    QPointer<QEventLoop> loop;
  };
  auto shared = std::make_shared<Shared>();
  QEventLoop loop;
  shared->loop = &loop;
  bool ended = false;
  joinEndedThreads();
  auto threadEnded = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([work = std::move(work), shared, &ended, threadEnded]() mutable {
    work();
    QMetaObject::invokeMethod(
        qApp,
        [shared, &ended] {
          if (shared->loop == nullptr) return;
          ended = true;
          shared->loop->quit();
        },
        Qt::QueuedConnection);
    *threadEnded = true;
  });
  workers_.push_back({std::move(thread), threadEnded});

  window_.setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QPointer<QProgressDialog> dialog;
  QTimer delay;
  delay.setSingleShot(true);
  connect(&delay, &QTimer::timeout, this, [this, &dialog, &loop] { dialog = showProgressDialog(loop); });
  delay.start(dialogDelay_);
  loop.exec();
  shared->loop = nullptr;
  delete dialog;
  // Work that ended has only its last word left to say, which has come.
  if (ended) {
    workers_.back().thread.join();
    workers_.pop_back();
  }
  QApplication::restoreOverrideCursor();
  window_.setEnabled(true);
  return ended;
}

QProgressDialog* BackgroundWork::showProgressDialog(QEventLoop& loop) {
  auto* dialog = new QProgressDialog(&window_);
  dialog->setObjectName("WorkProgress");
  dialog->setWindowTitle(ApplicationTitle());
  dialog->setFont(FormFont());
  dialog->setLabelText(label_);
  // The work says nothing of how far it is: the bar only shows it goes on.
  dialog->setRange(0, 0);
  dialog->setMinimumDuration(0);
  dialog->setWindowModality(Qt::ApplicationModal);
  connect(dialog, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
  QApplication::changeOverrideCursor(Qt::BusyCursor);
  dialog->show();
  emit progressDialogShown(dialog);
  return dialog;
}

}  // namespace windowparts

/*
 * Runs a conversion on a worker thread while the calling thread waits in a nested QEventLoop,
 * which the worker quits through a queued call once the work returns. Between startBusy and
 * endBusy, an application-wide event filter drops user input not aimed at the progress dialog and
 * refuses to close the window. A 50 ms poll timer shows the dialog once dialogDelay_ has passed
 * and moves its bar. The dialog's Cancel marks the shared ConversionProgress as cancelled. A
 * non-null progress_ is what marks a conversion as running.
 */
#include "background_conversion.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QWindow>
#include <thread>

#include "application_title.h"
#include "form_font.h"

namespace strixel {
namespace {

constexpr std::chrono::milliseconds kPollInterval{50};
constexpr int kProgressSteps = 1000;

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop: return true;
    default: return false;
  }
}

// Clamps Done to Total and scales it to 0..1000. For example, 3 of 8 gives 3*1000/8 = 375, and a
// zero total gives 0.
int StepsDone(const ConversionProgress& progress) {
  const std::uint64_t total = progress.Total();
  if (total == 0) return 0;
  return static_cast<int>(std::min(progress.Done(), total) * kProgressSteps / total);
}

}  // namespace

// Parented to the window, so it is deleted along with it.
BackgroundConversion::BackgroundConversion(QWidget& window) : QObject(&window), window_(window) {
  poll_.setInterval(kPollInterval);
  connect(&poll_, &QTimer::timeout, this, &BackgroundConversion::followProgress);
}

ConversionOutcome BackgroundConversion::run(const Work& work) {
  ConversionProgress progress;
  ConversionOutcome outcome;
  QEventLoop loop;
  startBusy(progress);
  // The captured locals outlive the thread because run() joins before returning. If the work ends
  // before exec() starts, the queued quit waits in the queue and still ends the loop.
  std::thread worker([&work, &progress, &outcome, &loop] {
    outcome = work(progress);
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  // The loop keeps handling events meanwhile, so the poll timer, the dialog and the event filter
  // all keep working.
  loop.exec();
  worker.join();
  endBusy();
  return outcome;
}

void BackgroundConversion::startBusy(ConversionProgress& progress) {
  progress_ = &progress;
  sinceStart_.start();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  qApp->installEventFilter(this);
  poll_.start();
  // No delay shows the dialog before the work starts, so that a Cancel
  // clicked as it appears always comes before the work could have ended.
  if (dialogDelay_ <= std::chrono::milliseconds(0)) showProgressDialog();
}

// dialog_ is a QPointer that is null when no dialog was shown, which makes the delete a no-op.
// changeOverrideCursor replaced the cursor set in startBusy rather than pushing a new one, so one
// restore is enough.
void BackgroundConversion::endBusy() {
  poll_.stop();
  qApp->removeEventFilter(this);
  delete dialog_;
  QApplication::restoreOverrideCursor();
  progress_ = nullptr;
}

void BackgroundConversion::cancel() {
  if (progress_ != nullptr) progress_->RequestCancel();
}

// Once a cancel is requested, the dialog is neither shown nor moved any more.
void BackgroundConversion::followProgress() {
  if (progress_ == nullptr || progress_->CancelRequested()) return;
  // The dialog appears on the first poll after the delay, so up to one poll interval late.
  if (dialog_ == nullptr && std::chrono::milliseconds(sinceStart_.elapsed()) >= dialogDelay_) showProgressDialog();
  if (dialog_ != nullptr) dialog_->setValue(StepsDone(*progress_));
}

void BackgroundConversion::showProgressDialog() {
  dialog_ = new QProgressDialog(&window_);
  dialog_->setObjectName("ConversionProgress");
  dialog_->setWindowTitle(windowparts::ApplicationTitle());
  dialog_->setFont(windowparts::FormFont());
  dialog_->setLabelText(tr("Converting..."));
  dialog_->setRange(0, kProgressSteps);
  // Without this, reaching the maximum would reset the dialog and hide it; instead it stays up
  // until endBusy deletes it.
  dialog_->setAutoReset(false);
  dialog_->setMinimumDuration(0);
  dialog_->setWindowModality(Qt::ApplicationModal);
  connect(dialog_, &QProgressDialog::canceled, this, &BackgroundConversion::cancel);
  // The cursor over the dialog says that the program is busy but listens.
  QApplication::changeOverrideCursor(Qt::BusyCursor);
  dialog_->show();
  emit progressDialogShown(dialog_);
}

// Input reaches the dialog both through its QWindow and through the widgets whose top-level window
// is the dialog, so both forms are let through.
bool BackgroundConversion::isForProgressDialog(QObject* receiver) const {
  if (dialog_ == nullptr) return false;
  if (const auto* widget = qobject_cast<QWidget*>(receiver)) return widget->window() == dialog_;
  if (const auto* window = qobject_cast<QWindow*>(receiver)) return window == dialog_->windowHandle();
  return false;
}

bool BackgroundConversion::eventFilter(QObject* watched, QEvent* event) {
  // The window stays as it was until the work has ended: nothing typed or
  // clicked meanwhile reaches it, and it cannot be closed.
  if (event->type() == QEvent::Close && watched == &window_) {
    event->ignore();
    return true;
  }
  if (IsUserInput(event->type()) && !isForProgressDialog(watched)) return true;
  return QObject::eventFilter(watched, event);
}

}  // namespace strixel

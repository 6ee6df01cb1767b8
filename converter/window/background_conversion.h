#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>

#include "conversion.h"

class QEventLoop;
class QProgressDialog;
class QWidget;

namespace strixel {

// Runs one conversion on a thread of its own, so that the window stays
// alive on big work, yet to the user it is as if the window did the work
// itself: a busy cursor at once, no click or key reaching any window
// meanwhile, and the outcome only once the work has ended. Work that takes
// longer than about half a second shows a progress dialog whose Cancel
// stops it.
class BackgroundConversion : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kDefaultDialogDelay{500};

  explicit BackgroundConversion(QWidget& window);

  // The conversion to run, reporting to the progress given.
  using Work = std::function<ConversionOutcome(ConversionProgress& progress)>;

  // Returns once the conversion has ended, with its outcome: Cancelled
  // after a cancel.
  ConversionOutcome run(const Work& work);
  bool isRunning() const { return progress_ != nullptr; }
  // Asks a running conversion to stop; run() returns soon after.
  void cancel();

  void setDialogDelay(std::chrono::milliseconds delay) { dialogDelay_ = delay; }

 signals:
  // The progress dialog has appeared.
  void progressDialogShown(QProgressDialog* dialog);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void startBusy(ConversionProgress& progress);
  void endBusy();
  void followProgress();
  void showProgressDialog();
  bool isForProgressDialog(QObject* receiver) const;

  QWidget& window_;
  std::chrono::milliseconds dialogDelay_ = kDefaultDialogDelay;
  ConversionProgress* progress_ = nullptr;
  QElapsedTimer sinceStart_;
  QTimer poll_;
  QPointer<QProgressDialog> dialog_;
};

}  // namespace strixel

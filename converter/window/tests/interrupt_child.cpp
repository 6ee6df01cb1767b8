// A converter window in a process of its own, for the interrupt tests: it
// converts SOURCE to DEST at once and is to be ended by a signal meanwhile.
// With --workbench SIGNAL the workbench converts, and sends itself the
// signal as its conversion starts, so that the signal always comes while
// the conversion runs.
// Usage: strixel_interrupt_child [--workbench SIGNAL] SOURCE DEST
#include <signal.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "background_conversion.h"
#include "converter_layout.h"
#include "converter_window.h"
#include "guarded_application.h"
#include "interrupt_watch.h"
#include "workbench_window.h"

namespace {

// Says what the window would have shown, so that a run that was not
// interrupted in time tells why.
class PrintingPresenter : public windowparts::MessagePresenter {
 public:
  void ShowPlainMessage(const QString& text) override { std::fprintf(stderr, "shown: %s\n", qPrintable(text)); }
  void ShowErrorMessage(const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
};

int RunWorkbench(windowparts::GuardedApplication& application, windowparts::MessagePresenter& presenter,
                 int signalNumber, const QString& source, const QString& destination) {
  strixel::WorkbenchWindow window(presenter);
  strixel::InterruptWatch interrupts;
  QObject::connect(&interrupts, &strixel::InterruptWatch::interrupted, &window,
                   &strixel::WorkbenchWindow::endOnInterrupt);
  auto* conversion = window.findChild<strixel::BackgroundConversion*>();
  conversion->setDialogDelay(std::chrono::milliseconds(0));
  QObject::connect(conversion, &strixel::BackgroundConversion::progressDialogShown, &window,
                   [signalNumber] { ::raise(signalNumber); });
  window.openPictures({source});
  window.findChild<QLineEdit*>("output")->setText(destination);
  window.show();
  QTimer::singleShot(0, &window, [&window] {
    window.convert();
    QCoreApplication::exit(0);
  });
  return application.exec();
}

}  // namespace

int main(int argc, char** argv) {
  const bool workbench = argc == 5 && QString(argv[1]) == "--workbench";
  if (argc != 3 && !workbench) return 64;
  PrintingPresenter presenter;
  windowparts::GuardedApplication application(argc, argv, presenter);
  if (workbench) {
    return RunWorkbench(application, presenter, std::atoi(argv[2]), QString::fromLocal8Bit(argv[3]),
                        QString::fromLocal8Bit(argv[4]));
  }
  strixel::ConverterWindow window(presenter);
  strixel::InterruptWatch interrupts;
  QObject::connect(&interrupts, &strixel::InterruptWatch::interrupted, &window,
                   &strixel::ConverterWindow::endOnInterrupt);
  const strixel::ConverterLayout& layout = strixel::kConverterLayout;
  window.findChild<QLineEdit*>(layout.sourceEdit.objectName)->setText(QString::fromLocal8Bit(argv[1]));
  window.findChild<QLineEdit*>(layout.destinationEdit.objectName)->setText(QString::fromLocal8Bit(argv[2]));
  window.show();
  QTimer::singleShot(0, &window, [&window, &layout] {
    window.findChild<QAbstractButton*>(layout.convertButton.objectName)->click();
    QCoreApplication::exit(0);
  });
  return application.exec();
}

// A converter window in a process of its own, for the interrupt test: it
// converts SOURCE to DEST at once and is to be ended by a signal meanwhile.
// Usage: strixel_interrupt_child SOURCE DEST
#include <QAbstractButton>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>

#include "converter_layout.h"
#include "converter_window.h"
#include "guarded_application.h"
#include "interrupt_watch.h"

namespace {

// Says what the window would have shown, so that a run that was not
// interrupted in time tells why.
class PrintingPresenter : public windowparts::MessagePresenter {
 public:
  void ShowPlainMessage(const QString& text) override { std::fprintf(stderr, "shown: %s\n", qPrintable(text)); }
  void ShowErrorMessage(const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 64;
  PrintingPresenter presenter;
  windowparts::GuardedApplication application(argc, argv, presenter);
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

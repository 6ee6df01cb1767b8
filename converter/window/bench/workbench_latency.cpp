// How long the workbench takes from a change of a setting to the display's
// new pixels: the threshold slider moved step by step on a picture, the time
// of each step from the move to the redrawn display, as a user sees it.
// Usage: strixel_workbench_latency PICTURE [STEPS]
#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "message_presenter.h"
#include "workbench_window.h"

namespace {

class PrintingPresenter : public windowparts::MessagePresenter {
 public:
  void ShowPlainMessage(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
  void ShowErrorMessage(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
};

double Percentile(std::vector<double> values, double part) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(part * static_cast<double>(values.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: strixel_workbench_latency PICTURE [STEPS]\n");
    return 64;
  }
  const int steps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;
  // The settings the window remembers go to a folder of their own, not the
  // user's.
  QTemporaryDir settingsFolder;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
  PrintingPresenter presenter;
  strixel::WorkbenchWindow window(presenter);
  window.show();
  window.openPictures({QString::fromLocal8Bit(argv[1])});
  window.finishPreview();
  auto* slider = window.findChild<QSlider*>("threshold");
  if (slider == nullptr || window.displayImage().isNull()) {
    std::fprintf(stderr, "no preview of %s\n", argv[1]);
    return 1;
  }
  std::vector<double> milliseconds;
  for (int step = 0; step < steps; ++step) {
    const qint64 shown = window.displayImage().cacheKey();
    QElapsedTimer timer;
    timer.start();
    slider->setValue(64 + step % 128);
    while (window.displayImage().cacheKey() == shown) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    milliseconds.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  std::printf("%d changes of the threshold: median %.1f ms, 90th percentile %.1f ms, most %.1f ms\n", steps,
              Percentile(milliseconds, 0.5), Percentile(milliseconds, 0.9), Percentile(milliseconds, 1.0));
  return 0;
}

// How long the font window takes to open a font, as a user waits for it:
// from the window made to the window shown with every glyph read, the
// overview and the glyph drawn. Several runs; their median, fastest and
// slowest time.
// Usage: glyphwright_font_window_open FONT [PIXEL_SIZE] [RUNS]
#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "font_questions.h"
#include "font_window.h"
#include "message_presenter.h"

namespace {

class PrintingPresenter : public windowparts::MessagePresenter {
 public:
  void ShowPlainMessage(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
  void ShowErrorMessage(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
};

// Answers the pixel size asked for a scalable font, and nothing else.
class PixelSizeAnswer : public glyphwright::FontQuestions {
 public:
  explicit PixelSizeAnswer(int pixelSize) : pixelSize_(pixelSize) {}
  UnsavedChanges askAboutUnsavedChanges(const QString&) override { return UnsavedChanges::Discard; }
  std::optional<int> askPixelSize(const QString&, int) override { return pixelSize_; }
  QString askFileToOpen() override { return {}; }
  QString askFileToSave(const QString&, const QString&) override { return {}; }

 private:
  int pixelSize_;
};

// One opening, in milliseconds; nothing when the font did not open.
std::optional<double> OpenOnce(const QString& path, int pixelSize, std::size_t& glyphs) {
  PrintingPresenter presenter;
  QElapsedTimer timer;
  timer.start();
  glyphwright::FontWindow window(presenter, std::make_unique<PixelSizeAnswer>(pixelSize));
  window.show();
  if (!window.openFont(path)) return std::nullopt;
  // Every widget shown paints now, as the first frame of the window does.
  window.repaint();
  QCoreApplication::processEvents();
  glyphs = window.document().font().glyphs.size();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: glyphwright_font_window_open FONT [PIXEL_SIZE] [RUNS]\n");
    return 64;
  }
  const int pixelSize = argc > 2 ? std::max(1, std::atoi(argv[2])) : 24;
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
  // The settings the window remembers go to a folder of their own, not the
  // user's.
  QTemporaryDir settingsFolder;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
  const QString path = QString::fromLocal8Bit(argv[1]);
  std::vector<double> milliseconds;
  std::size_t glyphs = 0;
  for (int run = 0; run < runs; ++run) {
    const std::optional<double> opened = OpenOnce(path, pixelSize, glyphs);
    if (!opened) return 1;
    milliseconds.push_back(*opened);
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  std::printf("%zu glyphs at %d px, %d openings: median %.0f ms, fastest %.0f ms, slowest %.0f ms\n", glyphs, pixelSize,
              runs, milliseconds[milliseconds.size() / 2], milliseconds.front(), milliseconds.back());
  return 0;
}

// How much memory the font window's undo steps hold: a font of fixed cells
// with as many glyphs as DejaVu Sans has, its cells resized again and again
// (24x12, 16x8, 24x12, ...), then its glyphs deleted one by one as often;
// the heap in use that each adds, against the font alone.
// Usage: glyphwright_font_undo_memory [GLYPHS] [RESIZES]
#include <malloc.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "font_window.h"
#include "glyph_overview.h"
#include "message_presenter.h"

namespace {

class PrintingPresenter : public windowparts::MessagePresenter {
 public:
  void ShowPlainMessage(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
  void ShowErrorMessage(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
};

double HeapMiB() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const int glyphs = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 60000) : 5918;
  const int resizes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
  QTemporaryDir settingsFolder;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
  PrintingPresenter presenter;
  glyphwright::FontWindow window(presenter);
  const glyphwright::GlyphSize cells[] = {{24, 12}, {16, 8}};
  window.newCellFont(cells[0]);
  const double empty = HeapMiB();
  if (!window.addGlyphs(QString("32-%1").arg(32 + glyphs - 1))) return 1;
  window.document().undoStack().clear();
  const double font = HeapMiB() - empty;
  const double start = HeapMiB();
  for (int resize = 1; resize <= resizes; ++resize) {
    if (!window.resizeCells(cells[resize % 2])) return 1;
  }
  const double resized = HeapMiB() - start;
  const double beforeDeleting = HeapMiB();
  for (int deletion = 0; deletion < resizes; ++deletion) {
    window.overview()->setCurrent(0);
    window.deleteSelectedGlyphs();
  }
  const double deleted = HeapMiB() - beforeDeleting;
  std::printf("%d glyphs of 24x12 cells, %.1f MiB: %d resizes add %.1f MiB; as many deletions of one glyph %.1f MiB\n",
              glyphs, font, resizes, resized, deleted);
  return 0;
}

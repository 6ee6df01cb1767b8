#pragma once

#include <QSet>
#include <QWidget>

namespace glyphwright {

class FontDocument;

// Every glyph of the font in a grid of cells, sixteen a row, each drawn at
// its true pixels under its code and its character. A click chooses the
// current glyph; Ctrl adds to the selection, Shift selects a run.
class GlyphOverview : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kColumns = 16;

  explicit GlyphOverview(const FontDocument& document, QWidget* parent = nullptr);

  int current() const { return current_; }
  // The indexes of the selected glyphs, ascending.
  QList<int> selection() const;
  void setCurrent(int index);
  QRect cellRect(int index) const;
  QSize sizeHint() const override;

 signals:
  void currentChanged(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The glyphs came or went: the cells are measured again.
  void measure();
  void paintCell(QPainter& painter, int index) const;
  int indexAt(QPoint point) const;

  const FontDocument& document_;
  QSize cellSize_;
  int labelHeight_ = 0;
  // Where every cell's pen stands, from the cell's top left.
  QPoint pen_;
  int current_ = -1;
  QSet<int> selected_;
};

}  // namespace glyphwright

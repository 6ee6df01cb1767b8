#pragma once

#include <QWidget>
#include <optional>

#include "ink_font.h"
#include "ink_glyph_edit.h"

namespace glyphwright {

// One glyph enlarged to fit, with the font's guides: the baseline, the
// ascent and descent, the pen and the advance. A click inverts a pixel and
// a drag paints the same colour on; the right button clears. The stroke
// shows as it is drawn and is handed on, whole, when the button is let go.
//
// A glyph of its own width has a handle on its advance, a tab in the strip
// above the pixels, dragged sideways in whole pixels; the whole glyph is
// moved against the pen and the baseline (its offsets) by a drag with Ctrl
// held, as layers are moved in picture editors, so that no handle covers a
// pixel to draw in. Each drag too is handed on whole when it ends.
class GlyphEditor : public QWidget {
  Q_OBJECT

 public:
  // What a drag of the button does.
  enum class Drag { None, Paint, Advance, Offset };

  explicit GlyphEditor(QWidget* parent = nullptr);

  // The glyph to show, or nothing; a fixed-cell font is painted only
  // within its cells.
  void setGlyph(const std::optional<InkGlyph>& glyph, const InkFont& font, std::optional<GlyphSize> cell);
  const std::optional<InkGlyph>& glyph() const { return glyph_; }
  // Where the pixel at the font's place (x from the pen, y up from the
  // baseline) is drawn.
  QRect pixelRect(int x, int y) const;
  int zoom() const { return zoom_; }
  // Where the advance's handle is drawn and taken; empty where the glyph is
  // a fixed cell, or there is none.
  QRect advanceHandleRect() const;
  QSize sizeHint() const override { return {320, 320}; }

 signals:
  void strokeEnded(const InkGlyph& before, const InkGlyph& after);
  // A drag of the advance or of the offsets, as it goes and when it ends.
  void glyphDragged(const InkGlyph& glyph);
  void dragEnded(const InkGlyph& before, const InkGlyph& after, GlyphEditor::Drag drag);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  // Ctrl pressed or let go anywhere in the window, with the pointer still
  // over the glyph, changes what a press would drag.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The places shown: the glyph's ink, the pen, the advance, the ascent
  // and descent, with room around them to draw in.
  void measure();
  std::optional<QPoint> placeAt(QPoint point) const;
  // What a press of the left button at the point, with the keys held,
  // starts.
  Drag dragAt(QPoint point, Qt::KeyboardModifiers keys) const;
  void paintAt(QPoint point);
  // The advance or the offsets, by the whole pixels the pointer has moved
  // since the press.
  void moveMetricsTo(QPoint point);
  void showDragCursor(QPoint point, Qt::KeyboardModifiers keys);
  // The places measured, grown by the glyph's ink and advance where a drag
  // has taken them beyond.
  QRect shownPlaces() const;
  void paintGuides(QPainter& painter) const;
  void paintAdvanceHandle(QPainter& painter) const;

  std::optional<InkGlyph> glyph_;
  std::optional<InkGlyph> strokeStart_;
  Drag drag_ = Drag::None;
  QPoint pressPoint_;
  // Where the pointer is over the widget with no button down.
  std::optional<QPoint> hoverPoint_;
  bool strokeBlack_ = true;
  int ascent_ = 0;
  int descent_ = 0;
  std::optional<GlyphSize> cell_;
  // The places shown, in the font's counting: columns left..right-1, rows
  // bottom..top-1.
  int left_ = 0;
  int right_ = 1;
  int bottom_ = 0;
  int top_ = 1;
  int zoom_ = 1;
  QPoint origin_;  // the widget's point of the shown area's top left
};

}  // namespace glyphwright

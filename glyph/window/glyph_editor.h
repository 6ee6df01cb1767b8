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
class GlyphEditor : public QWidget {
  Q_OBJECT

 public:
  explicit GlyphEditor(QWidget* parent = nullptr);

  // The glyph to show, or nothing; a fixed-cell font is painted only
  // within its cells.
  void setGlyph(const std::optional<InkGlyph>& glyph, const InkFont& font, std::optional<GlyphSize> cell);
  const std::optional<InkGlyph>& glyph() const { return glyph_; }
  // Where the pixel at the font's place (x from the pen, y up from the
  // baseline) is drawn.
  QRect pixelRect(int x, int y) const;
  int zoom() const { return zoom_; }
  QSize sizeHint() const override { return {320, 320}; }

 signals:
  void strokeEnded(const InkGlyph& before, const InkGlyph& after);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The places shown: the glyph's ink, the pen, the advance, the ascent
  // and descent, with room around them to draw in.
  void measure();
  std::optional<QPoint> placeAt(QPoint point) const;
  void paintAt(QPoint point);
  void paintGuides(QPainter& painter) const;

  std::optional<InkGlyph> glyph_;
  std::optional<InkGlyph> strokeStart_;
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

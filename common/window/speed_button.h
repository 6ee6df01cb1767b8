#pragma once

#include <QAbstractButton>

#include "two_image_glyph.h"

namespace formkit {

// A button for the mouse only: it never takes the focus, so no key ever
// presses it. Its picture stands 4 pixels left of its caption, the two
// centred together; the second image shows while it is disabled.
class SpeedButton : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kGlyphSpacing = 4;

  explicit SpeedButton(QWidget* parent = nullptr);

  void SetGlyph(TwoImageGlyph glyph);
  const TwoImageGlyph& Glyph() const { return glyph_; }

  // Where the picture and the caption go inside the button, as drawn.
  QRect GlyphRect() const;
  QRect CaptionRect() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void DrawFrame(QPainter& painter, bool sunken) const;
  QSize GlyphSize() const;
  int CaptionWidth() const;

  TwoImageGlyph glyph_;
};

}  // namespace formkit

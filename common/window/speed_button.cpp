#include "speed_button.h"

#include <QPainter>

namespace formkit {
namespace {
constexpr int kFrameWidth = 2;
}  // namespace

SpeedButton::SpeedButton(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::NoFocus); }

void SpeedButton::SetGlyph(TwoImageGlyph glyph) {
  glyph_ = std::move(glyph);
  update();
}

QSize SpeedButton::GlyphSize() const {
  const QPixmap& image = glyph_.normal;
  return image.isNull() ? QSize(0, 0) : image.deviceIndependentSize().toSize();
}

int SpeedButton::CaptionWidth() const { return text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text()); }

QRect SpeedButton::GlyphRect() const {
  const int captionWidth = CaptionWidth();
  const QSize glyph = GlyphSize();
  const int spacing = glyph.width() > 0 && captionWidth > 0 ? kGlyphSpacing : 0;
  const int left = (width() - (glyph.width() + spacing + captionWidth)) / 2;
  return {QPoint(left, (height() - glyph.height()) / 2), glyph};
}

QRect SpeedButton::CaptionRect() const {
  const QRect glyph = GlyphRect();
  const int captionWidth = CaptionWidth();
  const int left = glyph.width() > 0 ? glyph.right() + 1 + kGlyphSpacing : glyph.left();
  const int textHeight = fontMetrics().height();
  return {left, (height() - textHeight) / 2, captionWidth, textHeight};
}

QSize SpeedButton::sizeHint() const {
  const int captionWidth = CaptionWidth() == 0 ? 0 : CaptionWidth() + kGlyphSpacing;
  return {GlyphSize().width() + captionWidth + 4 * kFrameWidth, std::max(GlyphSize().height(), 16) + 2 * kFrameWidth};
}

// The two-line 3D edge of a classic button, raised or pressed in.
void SpeedButton::DrawFrame(QPainter& painter, bool sunken) const {
  const QPalette& colours = palette();
  const QColor outerTopLeft = colours.color(sunken ? QPalette::Shadow : QPalette::Light);
  const QColor outerBottomRight = colours.color(sunken ? QPalette::Light : QPalette::Shadow);
  const QColor innerTopLeft = colours.color(sunken ? QPalette::Dark : QPalette::Midlight);
  const QColor innerBottomRight = colours.color(sunken ? QPalette::Midlight : QPalette::Dark);
  const auto edge = [&painter](QRect box, const QColor& topLeft, const QColor& bottomRight) {
    painter.setPen(topLeft);
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());
  };
  edge(rect(), outerTopLeft, outerBottomRight);
  edge(rect().adjusted(1, 1, -1, -1), innerTopLeft, innerBottomRight);
}

void SpeedButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Button));
  const bool sunken = isDown() || isChecked();
  DrawFrame(painter, sunken);
  const QPoint pressed = sunken ? QPoint(1, 1) : QPoint(0, 0);
  const QPixmap& image = isEnabled() ? glyph_.normal : glyph_.disabled;
  if (!image.isNull()) painter.drawPixmap(GlyphRect().topLeft() + pressed, image);
  if (text().isEmpty()) return;
  const QRect caption = CaptionRect().translated(pressed);
  if (isEnabled()) {
    painter.setPen(palette().color(QPalette::ButtonText));
  } else {
    // Greyed text is etched: a highlight one pixel down and right, then shadow.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawText(caption.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, text());
    painter.setPen(palette().color(QPalette::Dark));
  }
  painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace formkit

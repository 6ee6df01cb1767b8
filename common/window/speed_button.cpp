/*
 * Paints a classic button by hand: a two-line bevel, then the picture and the caption centred
 * together as one group. pictureRect and captionRect compute the placement that paintEvent draws,
 * and sizeHint adds the frame to the same measures. Pressing or checking the button sinks the
 * bevel and shifts the contents by one pixel.
 */
#include "speed_button.h"

#include <QPainter>

namespace windowparts {
namespace {
constexpr int kFrameWidth = 2;
constexpr int kSmallestPictureSide = 16;
}  // namespace

// Without focus no key can activate it, and a click leaves the focus where it was.
SpeedButton::SpeedButton(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::NoFocus); }

void SpeedButton::setPicture(TwoImagePicture picture) {
  picture_ = std::move(picture);
  update();
}

QSize SpeedButton::pictureSize() const {
  const QPixmap& image = picture_.normal;
  // The size is device-independent: a 32-pixel image at device pixel ratio 2 measures 16.
  return image.isNull() ? QSize(0, 0) : image.deviceIndependentSize().toSize();
}

int SpeedButton::captionWidth() const { return text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text()); }

QRect SpeedButton::pictureRect() const {
  const int caption = captionWidth();
  const QSize picture = pictureSize();
  const int spacing = picture.width() > 0 && caption > 0 ? kPictureSpacing : 0;
  // For a 60-pixel button with a 16-pixel picture and a 30-pixel caption, the group is 16 + 4 + 30
  // = 50 wide, so left is (60 - 50) / 2 = 5.
  const int left = (width() - (picture.width() + spacing + caption)) / 2;
  return {QPoint(left, (height() - picture.height()) / 2), picture};
}

QRect SpeedButton::captionRect() const {
  const QRect picture = pictureRect();
  // Without a picture, the caption starts where the empty picture rectangle sits, which then
  // centres the caption on its own.
  const int left = picture.width() > 0 ? picture.right() + 1 + kPictureSpacing : picture.left();
  const int textHeight = fontMetrics().height();
  return {left, (height() - textHeight) / 2, captionWidth(), textHeight};
}

QSize SpeedButton::sizeHint() const {
  // Four frame widths (8 pixels) are added across and two down, so the height is never less than
  // 16 + 4.
  const int caption = captionWidth() == 0 ? 0 : captionWidth() + kPictureSpacing;
  return {pictureSize().width() + caption + 4 * kFrameWidth,
          std::max(pictureSize().height(), kSmallestPictureSide) + 2 * kFrameWidth};
}

// The two-line 3D edge of a classic button, raised or pressed in.
void SpeedButton::drawFrame(QPainter& painter, bool sunken) const {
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
  // A checked button stays sunk, like one held down.
  const bool sunken = isDown() || isChecked();
  drawFrame(painter, sunken);
  const QPoint pressed = sunken ? QPoint(1, 1) : QPoint(0, 0);
  // When the disabled image is null, a disabled button draws no picture at all.
  const QPixmap& image = isEnabled() ? picture_.normal : picture_.disabled;
  if (!image.isNull()) painter.drawPixmap(pictureRect().topLeft() + pressed, image);
  if (text().isEmpty()) return;
  const QRect caption = captionRect().translated(pressed);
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

}  // namespace windowparts

#include "text_preview.h"

#include <QPainter>

namespace glyphwright {
namespace {

constexpr int kGap = 8;
const QColor kMarkColour(0xE0, 0x20, 0x20);

}  // namespace

TextPreview::TextPreview(QWidget* parent)
    : QWidget(parent), colours_{tr("OLED, white"), Qt::white, QColor(0x10, 0x10, 0x10)} {
  setObjectName("TextPreview");
  render();
}

void TextPreview::setFont(const InkFont& font) {
  font_ = font;
  render();
}

void TextPreview::setText(const QString& text) {
  text_ = text;
  render();
}

void TextPreview::setDisplay(QSize size, const DisplayColours& colours) {
  display_ = size;
  colours_ = colours;
  render();
  updateGeometry();
}

void TextPreview::render() {
  canvas_ = RenderText(text_.toStdString(), font_, display_.width(), display_.height());
  update();
}

QImage TextPreview::displayImage() const {
  QImage image(display_, QImage::Format_RGB32);
  image.fill(colours_.background);
  if (!canvas_) return image;
  for (int row = 0; row < canvas_->height; ++row) {
    for (int column = 0; column < canvas_->width; ++column) {
      if (canvas_->IsBlack(column, row)) image.setPixelColor(column, row, colours_.ink);
    }
  }
  return image;
}

// The display at its true pixels, and enlarged to its right.
QSize TextPreview::sizeHint() const {
  return {display_.width() * (kEnlargement + 1) + 3 * kGap, display_.height() * kEnlargement + 2 * kGap};
}

void TextPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QImage image = displayImage();
  painter.drawImage(QPoint(kGap, kGap), image);
  const QRect enlarged(QPoint(2 * kGap + display_.width(), kGap), display_ * kEnlargement);
  painter.drawImage(enlarged, image);
  if (!canvas_) return;
  painter.setPen(QPen(kMarkColour, 2));
  painter.setBrush(Qt::NoBrush);
  const int baseline = enlarged.top() + canvas_->baselineRow * kEnlargement;
  const int lineHeight = std::max(1, font_.ascent + font_.descent) * kEnlargement;
  for (const MissingPlace& missing : canvas_->missing) {
    if (missing.x >= canvas_->width) continue;
    painter.drawRect(enlarged.left() + missing.x * kEnlargement, baseline - font_.ascent * kEnlargement,
                     missing.width * kEnlargement - 1, lineHeight - 1);
  }
  if (canvas_->overflows) {
    const int edge = enlarged.right() + 2;
    painter.drawLine(edge, enlarged.top(), edge, enlarged.bottom());
    painter.drawLine(kGap + display_.width() + 1, kGap, kGap + display_.width() + 1, kGap + display_.height());
  }
}

}  // namespace glyphwright

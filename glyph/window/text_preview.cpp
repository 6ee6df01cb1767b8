/*
 * Keeps the preview image in step with its font, text and display: each setter stores its value
 * and re-renders at once, and painting adds red marks over the image.
 */
#include "text_preview.h"

#include <QPainter>

namespace glyphwright {
namespace {

const QColor kMarkColour(0xE0, 0x20, 0x20);

}  // namespace

// The starting colours come from the first known display, so that list must not be empty. The
// first render draws the default 128x64 display before any text is set.
TextPreview::TextPreview(QWidget* parent) : DisplayPreview(parent), colours_(windowparts::KnownDisplays().front()) {
  setObjectName("TextPreview");
  setZoom(kEnlargement);
  setTrueSizeShown(true);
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

void TextPreview::setDisplay(QSize size, const windowparts::DisplayColours& colours) {
  display_ = size;
  colours_ = colours;
  render();
}

// The display stays its size, dark, even when the text cannot be drawn.
void TextPreview::render() {
  // RenderText may return no canvas; the outer loop's test of canvas_ then skips every pixel and
  // leaves the display dark.
  canvas_ = RenderText(text_.toStdString(), font_, display_.width(), display_.height());
  QImage image = windowparts::DarkDisplay(static_cast<std::uint64_t>(display_.width()),
                                          static_cast<std::uint64_t>(display_.height()), colours_);
  for (int row = 0; canvas_ && row < canvas_->height; ++row) {
    for (int column = 0; column < canvas_->width; ++column) {
      if (canvas_->IsBlack(column, row)) image.setPixel(column, row, 1);
    }
  }
  setImage(image);
}

void TextPreview::paintEvent(QPaintEvent* event) {
  DisplayPreview::paintEvent(event);
  QPainter painter(this);
  drawMarks(painter);
}

void TextPreview::drawMarks(QPainter& painter) const {
  if (!canvas_) return;
  const QRect trueSize = trueSizeArea();
  const QRect enlarged = enlargedArea();
  painter.setPen(QPen(kMarkColour, 2));
  painter.setBrush(Qt::NoBrush);
  // A frame spans the font's ascent plus descent, scaled by kEnlargement. With ascent 7 and
  // descent 2 it is 27 - 1 = 26 pixels tall, and a character 5 wide gives 5 * 3 - 1 = 14. A zero
  // height is raised to one row.
  const int baseline = enlarged.top() + canvas_->baselineRow * kEnlargement;
  const int lineHeight = std::max(1, font_.ascent + font_.descent) * kEnlargement;
  for (const MissingPlace& missing : canvas_->missing) {
    // A missing character that starts past the canvas width would fall outside the drawn display,
    // so it gets no frame.
    if (missing.x >= canvas_->width) continue;
    painter.drawRect(enlarged.left() + missing.x * kEnlargement, baseline - font_.ascent * kEnlargement,
                     missing.width * kEnlargement - 1, lineHeight - 1);
  }
  if (canvas_->overflows) {
    const int edge = enlarged.right() + 2;
    painter.drawLine(edge, enlarged.top(), edge, enlarged.bottom());
    const int trueEdge = trueSize.right() + 2;
    painter.drawLine(trueEdge, trueSize.top(), trueEdge, trueSize.bottom() + 1);
  }
}

}  // namespace glyphwright

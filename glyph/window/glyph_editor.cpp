#include "glyph_editor.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace glyphwright {
namespace {

// Columns and rows around the ink that a glyph can be drawn into.
constexpr int kRoom = 2;
const QColor kGridColour(0xD8, 0xD8, 0xD8);
const QColor kBaselineColour(0xD0, 0x20, 0x20);
const QColor kMetricColour(0x20, 0x60, 0xD0);
const QColor kAdvanceColour(0x20, 0xA0, 0x40);

}  // namespace

GlyphEditor::GlyphEditor(QWidget* parent) : QWidget(parent) {
  setObjectName("GlyphEditor");
  setMouseTracking(false);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  setMinimumSize(120, 120);
}

void GlyphEditor::setGlyph(const std::optional<InkGlyph>& glyph, const InkFont& font, std::optional<GlyphSize> cell) {
  glyph_ = glyph;
  strokeStart_.reset();
  ascent_ = font.ascent;
  descent_ = font.descent;
  cell_ = cell;
  measure();
  update();
}

void GlyphEditor::measure() {
  if (cell_) {
    left_ = 0;
    right_ = cell_->columns;
    bottom_ = 0;
    top_ = cell_->rows;
  } else if (glyph_) {
    left_ = std::min(0, glyph_->xOffset) - kRoom;
    right_ = std::max({glyph_->advance, glyph_->xOffset + glyph_->width, 1}) + kRoom;
    bottom_ = std::min(-descent_, glyph_->yOffset) - 1;
    top_ = std::max({ascent_, glyph_->yOffset + glyph_->height, 1}) + 1;
  }
  const int columns = right_ - left_;
  const int rows = top_ - bottom_;
  zoom_ = std::max(1, std::min((width() - 2) / columns, (height() - 2) / rows));
  origin_ = QPoint((width() - columns * zoom_) / 2, (height() - rows * zoom_) / 2);
}

void GlyphEditor::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A stroke keeps its places; the next glyph is measured anew.
  if (!strokeStart_) measure();
}

QRect GlyphEditor::pixelRect(int x, int y) const {
  return {origin_.x() + (x - left_) * zoom_, origin_.y() + (top_ - 1 - y) * zoom_, zoom_, zoom_};
}

std::optional<QPoint> GlyphEditor::placeAt(QPoint point) const {
  const QPoint inside = point - origin_;
  if (inside.x() < 0 || inside.y() < 0) return std::nullopt;
  const int x = left_ + inside.x() / zoom_;
  const int y = top_ - 1 - inside.y() / zoom_;
  if (x >= right_ || y < bottom_) return std::nullopt;
  return QPoint(x, y);
}

void GlyphEditor::mousePressEvent(QMouseEvent* event) {
  const auto place = placeAt(event->position().toPoint());
  if (!glyph_ || !place || (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)) return;
  strokeStart_ = glyph_;
  strokeBlack_ = event->button() == Qt::LeftButton && !InkAt(*glyph_, place->x(), place->y());
  paintAt(event->position().toPoint());
}

void GlyphEditor::mouseMoveEvent(QMouseEvent* event) {
  if (strokeStart_) paintAt(event->position().toPoint());
}

void GlyphEditor::mouseReleaseEvent(QMouseEvent* event) {
  if (!strokeStart_) return;
  paintAt(event->position().toPoint());
  const InkGlyph before = *strokeStart_;
  strokeStart_.reset();
  emit strokeEnded(before, *glyph_);
}

void GlyphEditor::paintAt(QPoint point) {
  const auto place = placeAt(point);
  if (!place || InkAt(*glyph_, place->x(), place->y()) == strokeBlack_) return;
  SetInk(*glyph_, place->x(), place->y(), strokeBlack_);
  update();
}

void GlyphEditor::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!glyph_) return;
  for (int y = bottom_; y < top_; ++y) {
    for (int x = left_; x < right_; ++x) {
      const QRect pixel = pixelRect(x, y);
      painter.fillRect(pixel, InkAt(*glyph_, x, y) ? Qt::black : Qt::white);
      painter.setPen(kGridColour);
      if (zoom_ >= 4) painter.drawRect(pixel.adjusted(0, 0, -1, -1));
    }
  }
  paintGuides(painter);
}

void GlyphEditor::paintGuides(QPainter& painter) const {
  const QRect area(pixelRect(left_, top_ - 1).topLeft(), pixelRect(right_ - 1, bottom_).bottomRight());
  const auto rowLine = [&](int y, const QColor& colour) {
    painter.setPen(QPen(colour, 2));
    const int at = pixelRect(left_, y).bottom() + 1;
    painter.drawLine(area.left(), at, area.right(), at);
  };
  const auto columnLine = [&](int x, const QColor& colour) {
    painter.setPen(QPen(colour, 2, Qt::DashLine));
    const int at = pixelRect(x, 0).left();
    painter.drawLine(at, area.top(), at, area.bottom());
  };
  // A row's line lies along the bottom edge of its pixels.
  rowLine(ascent_, kMetricColour);
  rowLine(-descent_, kMetricColour);
  rowLine(0, kBaselineColour);
  columnLine(0, kAdvanceColour);
  columnLine(glyph_->advance, kAdvanceColour);
}

}  // namespace glyphwright

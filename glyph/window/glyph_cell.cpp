#include "glyph_cell.h"

#include <QMouseEvent>
#include <QPainter>

namespace glyphwright {
namespace {

QColor FromBgr(std::uint32_t color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>(color >> 8 & 0xFF),
                static_cast<int>(color >> 16 & 0xFF));
}

}  // namespace

GlyphCell::GlyphCell(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void GlyphCell::SetBrushColor(std::uint32_t color) {
  if (color == brushColor_) return;
  brushColor_ = color;
  update();
}

void GlyphCell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), FromBgr(brushColor_));
  painter.setPen(FromBgr(kPenColor));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void GlyphCell::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  emit MouseDown(this, event->button(), event->modifiers(), at.x(), at.y());
}

}  // namespace glyphwright

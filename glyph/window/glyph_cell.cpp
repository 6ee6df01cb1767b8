/*
 * Paints the fill colour inside a one-pixel border, repaints only when the fill actually changes,
 * and reports every press as pressed().
 */
#include "glyph_cell.h"

#include <QMouseEvent>
#include <QPainter>

namespace glyphwright {

// The paint covers every pixel itself, so Qt need not clear the background first.
GlyphCell::GlyphCell(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void GlyphCell::setFillColour(std::uint32_t colour) {
  if (colour == fillColour_) return;
  fillColour_ = colour;
  update();
}

void GlyphCell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(QRgb{fillColour_}));
  painter.setPen(QColor(QRgb{kBorderColour}));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void GlyphCell::mousePressEvent(QMouseEvent*) { emit pressed(); }

}  // namespace glyphwright

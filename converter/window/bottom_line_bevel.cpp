/*
 * Paints a two-pixel etched line at the widget's bottom edge: the palette's Dark colour one row
 * above its Light colour.
 */
#include "bottom_line_bevel.h"

#include <QPainter>

namespace strixel {

void BottomLineBevel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int bottom = height() - 1;
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawLine(0, bottom - 1, width() - 1, bottom - 1);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawLine(0, bottom, width() - 1, bottom);
}

}  // namespace strixel

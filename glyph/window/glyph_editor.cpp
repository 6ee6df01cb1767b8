/*
 * Shows one glyph enlarged on a grid of places, counted as the font counts them with y rising from
 * the baseline, and turns presses into paint strokes or into drags of the advance or the offsets.
 * measure() chooses the places, the zoom and the origin, and pixelRect() and placeAt() convert
 * between places and widget points on that basis. A press copies the glyph into strokeStart_ and
 * records the drag kind; moves change glyph_ as they happen; the release emits the whole change
 * against strokeStart_ and then clears it. While strokeStart_ is set the places are not measured
 * again, so the grid does not shift under the pointer.
 */
#include "glyph_editor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace glyphwright {
namespace {

// Columns and rows around the ink that a glyph can be drawn into.
constexpr int kRoom = 2;
const QColor kGridColour(0xD8, 0xD8, 0xD8);
const QColor kBaselineColour(0xD0, 0x20, 0x20);
const QColor kMetricColour(0x20, 0x60, 0xD0);
const QColor kAdvanceColour(0x20, 0xA0, 0x40);
const QColor kHandleEdgeColour(0x10, 0x50, 0x20);
// The strip above the pixels that holds the advance's handle, and the
// handle's half width; the pointer takes it a little beyond its edges.
constexpr int kHandleStrip = 16;
constexpr int kHandleHalfWidth = 7;
constexpr int kHandleReach = 3;

}  // namespace

GlyphEditor::GlyphEditor(QWidget* parent) : QWidget(parent) {
  setObjectName("GlyphEditor");
  // The pointer over a handle shows that it can be dragged.
  setMouseTracking(true);
  // Key presses go to the focused widget, which the editor never is: the
  // search box keeps the keys.
  qApp->installEventFilter(this);

  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  setMinimumSize(120, 120);
}

void GlyphEditor::setGlyph(const std::optional<InkGlyph>& glyph, const InkFont& font, std::optional<GlyphSize> cell) {
  // A glyph set in the middle of a drag abandons it: drag_ is None, so the release returns early
  // and emits nothing.
  glyph_ = glyph;
  strokeStart_.reset();
  drag_ = Drag::None;
  ascent_ = font.ascent;
  descent_ = font.descent;
  cell_ = cell;
  measure();
  update();
}

void GlyphEditor::measure() {
  // A fixed cell shows exactly its columns 0..columns-1 and rows 0..rows-1. With neither a cell
  // nor a glyph, the places stay as they were.
  if (cell_) {
    left_ = 0;
    right_ = cell_->columns;
    bottom_ = 0;
    top_ = cell_->rows;
  } else if (glyph_) {
    // Example: xOffset 1, width 5, advance 6, yOffset -2, height 9, ascent 7, descent 2 give
    // columns -2..7 and rows -3..7, which is 10 by 11 places.
    left_ = std::min(0, glyph_->xOffset) - kRoom;
    right_ = std::max({glyph_->advance, glyph_->xOffset + glyph_->width, 1}) + kRoom;
    bottom_ = std::min(-descent_, glyph_->yOffset) - 1;
    top_ = std::max({ascent_, glyph_->yOffset + glyph_->height, 1}) + 1;
  }
  const int columns = right_ - left_;
  const int rows = top_ - bottom_;
  const int strip = cell_ ? 0 : kHandleStrip;
  // The zoom is the largest whole size that fits both ways, after a one-pixel margin on each side
  // and the strip. At 320 x 320 the example gets min(318/10, 302/11) = 27. It is never below 1, so
  // placeAt() never divides by zero, though a tiny widget overflows.
  zoom_ = std::max(1, std::min((width() - 2) / columns, (height() - 2 - strip) / rows));
  // The grid is centred in the room below the strip: (25, 19) in the example.
  origin_ = QPoint((width() - columns * zoom_) / 2, strip + (height() - strip - rows * zoom_) / 2);
}

QRect GlyphEditor::shownPlaces() const {
  int left = left_;
  int right = right_;
  int bottom = bottom_;
  int top = top_;
  // Only painting uses this grown area; placeAt() still accepts only the measured places. advance
  // + 1 keeps the advance's line inside the painted area, because that line is drawn on the left
  // edge of the advance's column.
  if (glyph_ && !cell_) {
    left = std::min(left, glyph_->xOffset);
    right = std::max({right, glyph_->advance + 1, glyph_->xOffset + glyph_->width});
    bottom = std::min(bottom, glyph_->yOffset);
    top = std::max(top, glyph_->yOffset + glyph_->height);
  }
  return {left, bottom, right - left, top - bottom};
}

QRect GlyphEditor::advanceHandleRect() const {
  if (cell_ || !glyph_) return {};
  const int x = pixelRect(glyph_->advance, 0).left();
  // The rect is 15 pixels wide, centred on the advance's line, and it fills the strip just above
  // origin_.
  return {x - kHandleHalfWidth, origin_.y() - kHandleStrip, 2 * kHandleHalfWidth + 1, kHandleStrip};
}

void GlyphEditor::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A stroke keeps its places; the next glyph is measured anew.
  if (!strokeStart_) measure();
}

QRect GlyphEditor::pixelRect(int x, int y) const {
  // Rows count upward but widget y runs downward, so row top_-1 lands at origin_.y(). In the
  // example, place (0, 0) is drawn at (25 + 2*27, 19 + 7*27) = (79, 208).
  return {origin_.x() + (x - left_) * zoom_, origin_.y() + (top_ - 1 - y) * zoom_, zoom_, zoom_};
}

std::optional<QPoint> GlyphEditor::placeAt(QPoint point) const {
  const QPoint inside = point - origin_;
  // The sign is checked before dividing, because integer division truncates toward zero. Without
  // the check, a point a few pixels left of or above the origin would map to the first place.
  if (inside.x() < 0 || inside.y() < 0) return std::nullopt;
  const int x = left_ + inside.x() / zoom_;
  const int y = top_ - 1 - inside.y() / zoom_;
  if (x >= right_ || y < bottom_) return std::nullopt;
  return QPoint(x, y);
}

GlyphEditor::Drag GlyphEditor::dragAt(QPoint point, Qt::KeyboardModifiers keys) const {
  // The handle is tested first, so a press on it drags the advance even with Ctrl held. With Ctrl,
  // an offset drag starts anywhere in the widget, even outside the places.
  if (!glyph_) return Drag::None;
  if (advanceHandleRect().adjusted(-kHandleReach, 0, kHandleReach, 0).contains(point)) return Drag::Advance;
  if (!cell_ && (keys & Qt::ControlModifier)) return Drag::Offset;
  return placeAt(point) ? Drag::Paint : Drag::None;
}

void GlyphEditor::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  // A second button pressed during a drag is ignored.
  if (drag_ != Drag::None) return;
  // The right button only ever paints, and always white, because strokeBlack_ needs the left
  // button.
  const Drag drag = event->button() == Qt::LeftButton    ? dragAt(point, event->modifiers())
                    : event->button() == Qt::RightButton ? (glyph_ && placeAt(point) ? Drag::Paint : Drag::None)
                                                         : Drag::None;
  if (drag == Drag::None) return;
  drag_ = drag;
  strokeStart_ = glyph_;
  pressPoint_ = point;
  // An advance or offset drag changes nothing until the pointer moves.
  if (drag_ != Drag::Paint) return;
  // placeAt() has a value here, because Paint is chosen only where it has one.
  const QPoint place = *placeAt(point);
  // The stroke takes the inverse of the pressed pixel, so the first pixel flips and the drag
  // paints that same colour on.
  strokeBlack_ = event->button() == Qt::LeftButton && !InkAt(*glyph_, place.x(), place.y());
  paintAt(point);
}

void GlyphEditor::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (drag_ == Drag::Paint) {
    paintAt(point);
  } else if (drag_ != Drag::None) {
    moveMetricsTo(point);
  } else {
    // Mouse tracking delivers moves with no button down; only these update the hover point and the
    // cursor.
    hoverPoint_ = point;
    showDragCursor(point, event->modifiers());
  }
}

void GlyphEditor::leaveEvent(QEvent* event) {
  // Cleared so that eventFilter() ignores Ctrl once the pointer has left.
  hoverPoint_.reset();
  QWidget::leaveEvent(event);
}

bool GlyphEditor::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::KeyPress;
  // Every key event in the application passes through here. It only changes the cursor and is
  // never consumed, and keys other than Ctrl are ignored.
  if ((press || event->type() == QEvent::KeyRelease) && hoverPoint_ && drag_ == Drag::None &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control) {
    showDragCursor(*hoverPoint_, press ? Qt::ControlModifier : Qt::NoModifier);
  }
  return QWidget::eventFilter(watched, event);
}

void GlyphEditor::mouseReleaseEvent(QMouseEvent* event) {
  // The release of any button ends the drag, not only the button that started it. The release
  // point is applied once more so that the result matches where the button was let go.
  if (drag_ == Drag::None) return;
  const QPoint point = event->position().toPoint();
  if (drag_ == Drag::Paint) {
    paintAt(point);
  } else {
    moveMetricsTo(point);
  }
  // drag_ and strokeStart_ are both cleared before any signal, so a handler that calls setGlyph()
  // or resizes the widget finds no drag in progress.
  const Drag drag = std::exchange(drag_, Drag::None);
  const InkGlyph before = *strokeStart_;
  strokeStart_.reset();
  if (drag == Drag::Paint) {
    // This is emitted even when before equals after, as happens with a right-button stroke over
    // white pixels.
    emit strokeEnded(before, *glyph_);
    return;
  }
  // The places follow the glyph again once the drag is over.
  measure();
  update();
  showDragCursor(point, event->modifiers());
  if (before != *glyph_) emit dragEnded(before, *glyph_, drag);
}

void GlyphEditor::moveMetricsTo(QPoint point) {
  const QPoint moved = point - pressPoint_;
  // The move is measured from the press and applied to strokeStart_, so rounding never
  // accumulates. With zoom 27, moving 40 right and 30 up rounds to 1 column and 1 row up.
  const int columns = qRound(static_cast<double>(moved.x()) / zoom_);
  const int rows = -qRound(static_cast<double>(moved.y()) / zoom_);
  const int most = static_cast<int>(kMostInkSide);
  InkGlyph glyph = *strokeStart_;
  if (drag_ == Drag::Advance) {
    // The advance never goes below 0, unless it already started below 0, and never above
    // kMostInkSide.
    glyph.advance = std::clamp(glyph.advance + columns, std::min(0, glyph.advance), most);
  } else {
    glyph.xOffset = std::clamp(glyph.xOffset + columns, -most, most);
    glyph.yOffset = std::clamp(glyph.yOffset + rows, -most, most);
  }
  // glyphDragged fires only when the shown glyph actually changes, not on every pointer move.
  if (glyph == *glyph_) return;
  glyph_ = std::move(glyph);
  update();
  emit glyphDragged(*glyph_);
}

void GlyphEditor::showDragCursor(QPoint point, Qt::KeyboardModifiers keys) {
  switch (dragAt(point, keys)) {
    case Drag::Advance: setCursor(Qt::SizeHorCursor); break;
    case Drag::Offset: setCursor(Qt::SizeAllCursor); break;
    case Drag::Paint:
    case Drag::None: unsetCursor(); break;
  }
}

void GlyphEditor::paintAt(QPoint point) {
  const auto place = placeAt(point);
  // Only the pixel under each event point is set. A pixel that already has the stroke's colour
  // causes no repaint.
  if (!place || InkAt(*glyph_, place->x(), place->y()) == strokeBlack_) return;
  SetInk(*glyph_, place->x(), place->y(), strokeBlack_);
  update();
}

void GlyphEditor::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // With no glyph, only the auto-filled background shows.
  if (!glyph_) return;
  const QRect shown = shownPlaces();
  for (int y = shown.y(); y < shown.y() + shown.height(); ++y) {
    for (int x = shown.x(); x < shown.x() + shown.width(); ++x) {
      const QRect pixel = pixelRect(x, y);
      painter.fillRect(pixel, InkAt(*glyph_, x, y) ? Qt::black : Qt::white);
      painter.setPen(kGridColour);
      // Below zoom 4, the lines would cover most of each pixel.
      if (zoom_ >= 4) painter.drawRect(pixel.adjusted(0, 0, -1, -1));
    }
  }
  paintGuides(painter);
  paintAdvanceHandle(painter);
}

void GlyphEditor::paintGuides(QPainter& painter) const {
  const QRect shown = shownPlaces();
  const int left = shown.x();
  const int right = shown.x() + shown.width();
  // The area spans the shown places, from the top-left of the top row to the bottom-right of the
  // bottom row.
  const QRect area(pixelRect(left, shown.y() + shown.height() - 1).topLeft(),
                   pixelRect(right - 1, shown.y()).bottomRight());
  const auto rowLine = [&](int y, const QColor& colour) {
    painter.setPen(QPen(colour, 2));
    // bottom()+1 is the boundary between row y and row y-1.
    const int at = pixelRect(left, y).bottom() + 1;
    painter.drawLine(area.left(), at, area.right(), at);
  };
  const auto columnLine = [&](int x, const QColor& colour) {
    painter.setPen(QPen(colour, 2, Qt::DashLine));
    const int at = pixelRect(x, 0).left();
    painter.drawLine(at, area.top(), at, area.bottom());
  };
  // A row's line lies along the bottom edge of its pixels.
  rowLine(ascent_, kMetricColour);
  // The baseline is drawn last, so it lies over the descent's line when the descent is 0.
  rowLine(-descent_, kMetricColour);
  rowLine(0, kBaselineColour);
  columnLine(0, kAdvanceColour);
  columnLine(glyph_->advance, kAdvanceColour);
}

// A tab pointing down at the advance's line, as a ruler's tab stop.
void GlyphEditor::paintAdvanceHandle(QPainter& painter) const {
  const QRect handle = advanceHandleRect();
  if (handle.isEmpty()) return;
  const int middle = handle.left() + kHandleHalfWidth;
  const int shoulder = handle.bottom() - kHandleHalfWidth;
  // Each side runs straight down to the shoulder, 7 pixels above the bottom, and then slopes in to
  // the point on the advance's line. top + 1 keeps the pen's edge inside the strip.
  const QPolygon tab({{handle.left(), handle.top() + 1},
                      {handle.right(), handle.top() + 1},
                      {handle.right(), shoulder},
                      {middle, handle.bottom()},
                      {handle.left(), shoulder}});
  // save() and restore() leave the pen, brush and antialiasing as they were before.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kHandleEdgeColour, 1));
  painter.setBrush(kAdvanceColour);
  painter.drawPolygon(tab);
  painter.restore();
}

}  // namespace glyphwright

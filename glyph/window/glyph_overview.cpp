/*
 * Draws every glyph of the document's font in a grid of equal cells, kColumns to a row, and keeps
 * a current index and a selection set over that grid. measure() sizes the cells from the combined
 * reach of all glyphs, so every glyph shares one pen position and baseline and stands at its true
 * pixels. measure() runs on construction and whenever the document replaces its font, trimming the
 * selection and the current index to the new count; a change to a single glyph only repaints.
 * Clicks and arrow keys move the current glyph, and a plain click or key goes through
 * setCurrent(), which resets the selection and emits currentChanged.
 */
#include "glyph_overview.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "font_document.h"

namespace glyphwright {
namespace {

constexpr int kCellMargin = 4;
constexpr int kLeastCellWidth = 34;
const QColor kGridColour(0xC0, 0xC0, 0xC0);
const QColor kSelectedColour(0xCC, 0xE0, 0xFF);
const QColor kCurrentColour(0x30, 0x60, 0xC0);

// The columns left of the pen and right of it that the glyphs reach.
struct Reach {
  int left = 0;
  int right = 1;
  int above = 1;
  int below = 0;
};

Reach ReachOf(const InkFont& font) {
  // The reach starts from the pen column and the font's ascent (at least 1) and descent, and each
  // glyph can only widen it. below is how far a glyph's ink starts under the baseline.
  Reach reach{0, 1, std::max(1, font.ascent), std::max(0, font.descent)};
  for (const InkGlyph& glyph : font.glyphs) {
    reach.left = std::min(reach.left, glyph.xOffset);
    reach.right = std::max({reach.right, glyph.advance, glyph.xOffset + glyph.width});
    reach.above = std::max(reach.above, glyph.yOffset + glyph.height);
    reach.below = std::max(reach.below, -glyph.yOffset);
  }
  return reach;
}

QString CharacterText(std::uint32_t code) {
  // C0 controls, DEL, C1 controls and values past the last Unicode code point get no character.
  if (code < 0x20 || (code >= 0x7F && code < 0xA0) || code > 0x10FFFF) return {};
  const char32_t character = code;
  return QString::fromUcs4(&character, 1);
}

}  // namespace

GlyphOverview::GlyphOverview(const FontDocument& document, QWidget* parent) : QWidget(parent), document_(document) {
  setObjectName("GlyphOverview");
  setFocusPolicy(Qt::StrongFocus);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  connect(&document, &FontDocument::fontReplaced, this, &GlyphOverview::measure);
  connect(&document, &FontDocument::glyphChanged, this, qOverload<>(&QWidget::update));
  measure();
}

void GlyphOverview::measure() {
  const Reach reach = ReachOf(document_.font());
  labelHeight_ = fontMetrics().height();
  // Example: left -1, right 6, above 8, below 2 and a label height of 16 give a cell of max(34, 7
  // + 8) = 34 wide by 16 + 10 + 8 = 34 high.
  cellSize_ = QSize(std::max(kLeastCellWidth, reach.right - reach.left + 2 * kCellMargin),
                    labelHeight_ + reach.above + reach.below + 2 * kCellMargin);
  // The reach is centred across the cell: (34 - 7)/2 + 1 = 14 from the left. The baseline lies 16
  // + 4 + 8 = 28 down.
  pen_ = QPoint((cellSize_.width() - (reach.right - reach.left)) / 2 - reach.left,
                labelHeight_ + kCellMargin + reach.above);
  const int count = static_cast<int>(document_.font().glyphs.size());
  selected_.removeIf([count](int index) { return index >= count; });
  // The current index becomes -1 when the font is empty. No currentChanged is emitted here.
  if (current_ >= count) current_ = count - 1;
  resize(sizeHint());
  // updateGeometry() lets layouts see the new size hint.
  updateGeometry();
  update();
}

QSize GlyphOverview::sizeHint() const {
  const int count = static_cast<int>(document_.font().glyphs.size());
  // An empty font still gets one row. The +1 makes room for the right and bottom border lines of
  // the last cells.
  const int rows = std::max(1, (count + kColumns - 1) / kColumns);
  return {kColumns * cellSize_.width() + 1, rows * cellSize_.height() + 1};
}

QRect GlyphOverview::cellRect(int index) const {
  return {QPoint(index % kColumns * cellSize_.width(), index / kColumns * cellSize_.height()), cellSize_};
}

QList<int> GlyphOverview::selection() const {
  // The set is unordered, so the indexes are sorted.
  QList<int> indexes(selected_.begin(), selected_.end());
  std::sort(indexes.begin(), indexes.end());
  return indexes;
}

void GlyphOverview::setCurrent(int index) {
  const int count = static_cast<int>(document_.font().glyphs.size());
  // An empty font leaves no current glyph and an empty selection. currentChanged is emitted even
  // when the index is unchanged.
  current_ = count == 0 ? -1 : std::clamp(index, 0, count - 1);
  selected_.clear();
  if (current_ >= 0) selected_.insert(current_);
  update();
  emit currentChanged(current_);
}

int GlyphOverview::indexAt(QPoint point) const {
  // Only the right edge and the glyph count bound a point; any y below the last cell gives an
  // index past the count.
  if (point.x() < 0 || point.y() < 0 || point.x() >= kColumns * cellSize_.width()) return -1;
  const int index = point.y() / cellSize_.height() * kColumns + point.x() / cellSize_.width();
  return index < static_cast<int>(document_.font().glyphs.size()) ? index : -1;
}

void GlyphOverview::mousePressEvent(QMouseEvent* event) {
  const int index = indexAt(event->position().toPoint());
  if (index < 0) return;
  // Ctrl is tested first, so Ctrl+Shift toggles a single glyph. A toggle moves the current index
  // but keeps the rest of the selection.
  if (event->modifiers() & Qt::ControlModifier) {
    if (!selected_.remove(index)) selected_.insert(index);
    current_ = index;
    update();
    emit currentChanged(current_);
  } else if ((event->modifiers() & Qt::ShiftModifier) && current_ >= 0) {
    for (int i = std::min(current_, index); i <= std::max(current_, index); ++i) selected_.insert(i);
    update();
  } else {
    setCurrent(index);
  }
}

void GlyphOverview::keyPressEvent(QKeyEvent* event) {
  const int steps[] = {-1, 1, -kColumns, kColumns};
  const int keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
  for (int i = 0; i < 4; ++i) {
    if (event->key() == keys[i]) {
      // Steps before 0 stop at 0, for example Up from the first row. Steps past the end are
      // clamped by setCurrent(). From -1, every key lands on 0.
      setCurrent(std::max(0, current_ + steps[i]));
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

void GlyphOverview::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const int count = static_cast<int>(document_.font().glyphs.size());
  for (int index = 0; index < count; ++index) {
    // Only the cells that meet the exposed area are painted.
    if (cellRect(index).intersects(event->rect())) paintCell(painter, index);
  }
}

void GlyphOverview::paintCell(QPainter& painter, int index) const {
  const QRect cell = cellRect(index);
  const InkGlyph& glyph = document_.font().glyphs[static_cast<std::size_t>(index)];
  if (selected_.contains(index)) painter.fillRect(cell, kSelectedColour);
  painter.setPen(index == current_ ? kCurrentColour : kGridColour);
  // A plain rect is drawn one pixel wider and taller than the cell, onto its neighbour's edge, so
  // neighbouring cells share their lines. The current cell's frame is pulled in so that it stays
  // inside its own cell.
  painter.drawRect(cell.adjusted(0, 0, index == current_ ? -1 : 0, index == current_ ? -1 : 0));
  painter.setPen(palette().color(QPalette::Text));
  const QRect label(cell.left() + 2, cell.top() + 1, cell.width() - 4, labelHeight_);
  // The code is shown in uppercase hex at the left of the label line and the character at its
  // right.
  painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, QString::number(glyph.code, 16).toUpper());
  painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, CharacterText(glyph.code));
  const int penX = cell.left() + pen_.x();
  const int baselineY = cell.top() + pen_.y();
  // Glyph rows count downward from the top of the ink, which lies yOffset + height above the
  // baseline.
  const int top = baselineY - glyph.yOffset - glyph.height;
  for (int row = 0; row < glyph.height; ++row) {
    for (int column = 0; column < glyph.width; ++column) {
      if (glyph.IsBlack(column, row)) painter.fillRect(penX + glyph.xOffset + column, top + row, 1, 1, Qt::black);
    }
  }
}

}  // namespace glyphwright

#pragma once

#include <QWidget>
#include <cstdint>

#include "column_byte.h"

namespace glyphwright {

// One cell of the grid: a 10 x 10 square with a one-pixel black border
// around its fill colour. It only reports presses; what a press means is
// the window's business.
class GlyphCell : public QWidget {
  Q_OBJECT

 public:
  // Colours as 0xRRGGBB.
  static constexpr std::uint32_t kBorderColour = columnbyte::kBlack;
  static constexpr std::uint32_t kDefaultFillColour = columnbyte::kWhite;

  explicit GlyphCell(QWidget* parent);

  std::uint32_t fillColour() const { return fillColour_; }
  void setFillColour(std::uint32_t colour);

 signals:
  // A mouse button went down over the cell, whichever button it was.
  void pressed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  // A double click's second press arrives as a double-click event, which
  // the base class hands to this one: every press counts.
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::uint32_t fillColour_ = kDefaultFillColour;
};

}  // namespace glyphwright

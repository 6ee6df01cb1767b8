#pragma once

#include <QWidget>
#include <cstdint>

namespace glyphwright {

// One cell of the grid: a 10 x 10 square with a one-pixel black border
// around its brush colour. It only reports presses; what a press means is
// the window's business.
class GlyphCell : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::uint32_t kPenColor = 0x000000;
  static constexpr std::uint32_t kDefaultBrushColor = 0xFFFFFF;

  explicit GlyphCell(QWidget* parent);

  // 0x00BBGGRR, as the cell colours are kept.
  std::uint32_t BrushColor() const { return brushColor_; }
  void SetBrushColor(std::uint32_t color);

 signals:
  void MouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // A double click's second press arrives as a double-click event, which
  // the base class hands to this one: every press counts.
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::uint32_t brushColor_ = kDefaultBrushColor;
};

}  // namespace glyphwright

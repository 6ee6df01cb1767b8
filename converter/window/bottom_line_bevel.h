#pragma once

#include <QWidget>

namespace strixel {

// A line etched along the bottom edge: shadow over highlight.
class BottomLineBevel : public QWidget {
  Q_OBJECT

 public:
  explicit BottomLineBevel(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace strixel

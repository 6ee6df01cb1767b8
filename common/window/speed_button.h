#pragma once

#include <QAbstractButton>

#include "two_image_picture.h"

namespace windowparts {

// A button for the mouse only: it never takes the focus, so no key ever
// presses it. Its picture stands 4 pixels left of its caption, the two
// centred together; the second image shows while it is disabled.
class SpeedButton : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kPictureSpacing = 4;

  explicit SpeedButton(QWidget* parent = nullptr);

  void setPicture(TwoImagePicture picture);
  const TwoImagePicture& picture() const { return picture_; }

  // Where the picture and the caption go inside the button, as drawn.
  QRect pictureRect() const;
  QRect captionRect() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void drawFrame(QPainter& painter, bool sunken) const;
  QSize pictureSize() const;
  int captionWidth() const;

  TwoImagePicture picture_;
};

}  // namespace windowparts

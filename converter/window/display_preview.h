#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <span>

#include "bit_picture.h"

namespace strixel {

// The colours of the displays the pictures go to: the lit pixel on the dark
// glass.
struct DisplayColours {
  const char* name;
  QColor lit;
  QColor dark;
};

std::span<const DisplayColours> KnownDisplays();

// The display's pixels as an image: `lit` where the picture is black, which
// is where the display lights a pixel. Null for a picture too large for an
// image.
QImage DisplayImage(const BitPicture& lit, const DisplayColours& colours);

// The display's pixels enlarged, each a square `zoom` screen pixels wide,
// with a grid between them once they are large enough to tell apart.
class DisplayPreview : public QWidget {
  Q_OBJECT

 public:
  explicit DisplayPreview(QWidget* parent);

  void setImage(const QImage& image);
  void setZoom(int zoom);
  int zoom() const { return zoom_; }
  const QImage& image() const { return image_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
  int zoom_ = 4;
  // One pixel's square of the grid, laid as tiles over the pixels: much
  // cheaper than a line a column and a row at every repaint.
  QPixmap gridTile_;
};

}  // namespace strixel

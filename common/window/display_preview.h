#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <span>

namespace windowparts {

// The colours of the displays the pictures and fonts go to: the lit pixel
// on the dark glass. Both windows offer the same list, in this order.
struct DisplayColours {
  const char* name;
  QColor lit;
  QColor dark;
};

std::span<const DisplayColours> KnownDisplays();
// The display at a combo box's index; the first for none chosen, the last
// for an index past the list (a choice remembered from a longer one).
const DisplayColours& KnownDisplayAt(int index);

// The display's name as the user reads it.
QString DisplayName(const DisplayColours& colours);

// A display of the size with no pixel lit: a one-bit image whose pixel
// value 1 shows `lit` and 0 `dark`. Null for a size too large for an image.
QImage DarkDisplay(std::uint64_t width, std::uint64_t height, const DisplayColours& colours);

// The display's pixels as an image, from rows of bytes (each row whole
// bytes, its leftmost pixel in bit 7) where 1 is lit. Null for a size too
// large for an image, or for rows too short for it.
QImage DisplayImage(std::uint64_t width, std::uint64_t height, std::span<const std::uint8_t> litRows,
                    const DisplayColours& colours);

// The display's pixels enlarged, each a square `zoom` screen pixels wide,
// with a grid between them once they are large enough to tell apart. With
// the true size shown, the display stands at its true pixels first and the
// enlarged one to its right, both within a margin.
class DisplayPreview : public QWidget {
  Q_OBJECT

 public:
  explicit DisplayPreview(QWidget* parent = nullptr);

  void setImage(const QImage& image);
  void setZoom(int zoom);
  void setTrueSizeShown(bool shown);
  int zoom() const { return zoom_; }
  const QImage& image() const { return image_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Where the display is drawn at its true pixels (empty when not shown),
  // and where enlarged: for marks drawn over them.
  QRect trueSizeArea() const;
  QRect enlargedArea() const;

 private:
  void drawEnlarged(QPainter& painter, const QRect& exposed);

  QImage image_;
  int zoom_ = 4;
  bool trueSizeShown_ = false;
  // One pixel's square of the grid, laid as tiles over the pixels: much
  // cheaper than a line a column and a row at every repaint.
  QPixmap gridTile_;
};

}  // namespace windowparts

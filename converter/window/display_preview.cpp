#include "display_preview.h"

#include <QPaintEvent>
#include <QPainter>

namespace strixel {
namespace {

// Below this many screen pixels a pixel's square would be mostly grid.
constexpr int kLeastZoomWithGrid = 4;
// QImage holds at most 2^31 bytes; a 32-bit image beyond this is refused.
constexpr std::uint64_t kMostImagePixels = std::uint64_t{1} << 28;

const DisplayColours kDisplays[] = {
    {"White OLED", QColor(0xF4, 0xF8, 0xFF), QColor(0x10, 0x12, 0x16)},
    {"Blue OLED", QColor(0x4F, 0xB8, 0xFF), QColor(0x06, 0x0C, 0x18)},
    {"Yellow OLED", QColor(0xFF, 0xD8, 0x3A), QColor(0x14, 0x10, 0x04)},
    {"Green LCD", QColor(0x20, 0x30, 0x18), QColor(0x9C, 0xB8, 0x5C)},
};

// A line along the top and the left of a square `zoom` pixels wide; where
// they cross, the grey is laid twice, as two lines drawn over each other.
QPixmap GridTile(int zoom) {
  QPixmap tile(zoom, zoom);
  tile.fill(Qt::transparent);
  QPainter painter(&tile);
  painter.setPen(QColor(0x80, 0x80, 0x80, 0x60));
  painter.drawLine(0, 0, 0, zoom - 1);
  painter.drawLine(0, 0, zoom - 1, 0);
  return tile;
}

}  // namespace

std::span<const DisplayColours> KnownDisplays() { return kDisplays; }

QImage DisplayImage(const BitPicture& lit, const DisplayColours& colours) {
  if (lit.width == 0 || lit.height == 0) return {};
  if (std::uint64_t{lit.width} * lit.height > kMostImagePixels) return {};
  QImage image(static_cast<int>(lit.width), static_cast<int>(lit.height), QImage::Format_Mono);
  image.setColorTable({colours.dark.rgb(), colours.lit.rgb()});
  for (std::uint32_t y = 0; y < lit.height; ++y) {
    uchar* line = image.scanLine(static_cast<int>(y));
    std::copy_n(lit.rows.begin() + static_cast<std::ptrdiff_t>(y * lit.RowBytes()), lit.RowBytes(), line);
  }
  return image;
}

DisplayPreview::DisplayPreview(QWidget* parent) : QWidget(parent) {}

void DisplayPreview::setImage(const QImage& image) {
  image_ = image;
  updateGeometry();
  update();
}

void DisplayPreview::setZoom(int zoom) {
  zoom_ = std::max(1, zoom);
  gridTile_ = QPixmap();
  updateGeometry();
  update();
}

QSize DisplayPreview::sizeHint() const { return image_.isNull() ? QSize(64, 32) : image_.size() * zoom_; }

void DisplayPreview::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), palette().window());
  if (image_.isNull()) return;
  // Only the pixels under the exposed part are drawn, so that a big
  // picture costs no more than the part on the screen.
  const QRect target(QPoint(0, 0), image_.size() * zoom_);
  const QRect exposed = event->rect() & target;
  if (exposed.isEmpty()) return;
  const QRect source(exposed.topLeft() / zoom_, (exposed.bottomRight() / zoom_));
  painter.drawImage(QRect(source.topLeft() * zoom_, source.size() * zoom_), image_, source);
  if (zoom_ < kLeastZoomWithGrid) return;
  if (gridTile_.isNull()) gridTile_ = GridTile(zoom_);
  painter.fillRect(exposed, QBrush(gridTile_));
}

}  // namespace strixel

#include "display_preview.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace windowparts {
namespace {

// Below this many screen pixels a pixel's square would be mostly grid.
constexpr int kLeastZoomWithGrid = 4;
// QImage holds at most 2^31 bytes; a 32-bit image beyond this is refused.
constexpr std::uint64_t kMostImagePixels = std::uint64_t{1} << 28;
// Around and between the true size and the enlarged display.
constexpr int kMargin = 8;
// The size of an empty preview.
constexpr QSize kEmptySize(64, 32);

const DisplayColours kDisplays[] = {
    {QT_TRANSLATE_NOOP("DisplayPreview", "White OLED"), QColor(0xF4, 0xF8, 0xFF), QColor(0x10, 0x12, 0x16)},
    {QT_TRANSLATE_NOOP("DisplayPreview", "Blue OLED"), QColor(0x4F, 0xB8, 0xFF), QColor(0x06, 0x0C, 0x18)},
    {QT_TRANSLATE_NOOP("DisplayPreview", "Yellow OLED"), QColor(0xFF, 0xD8, 0x3A), QColor(0x14, 0x10, 0x04)},
    {QT_TRANSLATE_NOOP("DisplayPreview", "Green LCD"), QColor(0x20, 0x30, 0x18), QColor(0x9C, 0xB8, 0x5C)},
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

// The display's pixel under a point of its enlarged picture: QPoint's own
// division rounds, which would leave the edges of an exposed part undrawn.
QPoint PixelUnder(QPoint point, int zoom) { return {point.x() / zoom, point.y() / zoom}; }

}  // namespace

std::span<const DisplayColours> KnownDisplays() { return kDisplays; }

const DisplayColours& KnownDisplayAt(int index) {
  return kDisplays[std::clamp(index, 0, static_cast<int>(std::size(kDisplays)) - 1)];
}

QString DisplayName(const DisplayColours& colours) {
  return QCoreApplication::translate("DisplayPreview", colours.name);
}

QImage DarkDisplay(std::uint64_t width, std::uint64_t height, const DisplayColours& colours) {
  if (width == 0 || height == 0) return {};
  if (width > kMostImagePixels || height > kMostImagePixels || width * height > kMostImagePixels) return {};
  QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_Mono);
  image.setColorTable({colours.dark.rgb(), colours.lit.rgb()});
  image.fill(0);
  return image;
}

QImage DisplayImage(std::uint64_t width, std::uint64_t height, std::span<const std::uint8_t> litRows,
                    const DisplayColours& colours) {
  QImage image = DarkDisplay(width, height, colours);
  const std::uint64_t rowBytes = (width + 7) / 8;
  if (image.isNull() || litRows.size() / rowBytes < height) return {};
  for (std::uint64_t y = 0; y < height; ++y) {
    std::copy_n(litRows.begin() + static_cast<std::ptrdiff_t>(y * rowBytes), rowBytes,
                image.scanLine(static_cast<int>(y)));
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

void DisplayPreview::setTrueSizeShown(bool shown) {
  trueSizeShown_ = shown;
  updateGeometry();
  update();
}

QRect DisplayPreview::trueSizeArea() const {
  if (!trueSizeShown_ || image_.isNull()) return {};
  return {QPoint(kMargin, kMargin), image_.size()};
}

QRect DisplayPreview::enlargedArea() const {
  if (image_.isNull()) return {};
  const QPoint corner = trueSizeShown_ ? QPoint(2 * kMargin + image_.width(), kMargin) : QPoint(0, 0);
  return {corner, image_.size() * zoom_};
}

QSize DisplayPreview::sizeHint() const {
  if (image_.isNull()) return kEmptySize;
  if (!trueSizeShown_) return enlargedArea().size();
  return {enlargedArea().right() + 1 + kMargin, enlargedArea().bottom() + 1 + kMargin};
}

void DisplayPreview::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), palette().window());
  if (image_.isNull()) return;
  if (trueSizeShown_) painter.drawImage(trueSizeArea().topLeft(), image_);
  drawEnlarged(painter, event->rect() & enlargedArea());
}

// Only the pixels under the exposed part are drawn, so that a big picture
// costs no more than the part on the screen.
void DisplayPreview::drawEnlarged(QPainter& painter, const QRect& exposed) {
  if (exposed.isEmpty()) return;
  const QPoint corner = enlargedArea().topLeft();
  const QRect source(PixelUnder(exposed.topLeft() - corner, zoom_), PixelUnder(exposed.bottomRight() - corner, zoom_));
  painter.drawImage(QRect(corner + source.topLeft() * zoom_, source.size() * zoom_), image_, source);
  if (zoom_ < kLeastZoomWithGrid) return;
  if (gridTile_.isNull()) gridTile_ = GridTile(zoom_);
  painter.setBrushOrigin(corner);
  painter.fillRect(exposed, QBrush(gridTile_));
}

}  // namespace windowparts

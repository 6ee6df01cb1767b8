/*
 * Loads a strip image, makes every pixel of its bottom-left colour transparent, and splits it into
 * a left normal half and a right disabled half. An unreadable file, or one narrower than two
 * pixels, gives two null pixmaps.
 */
#include "two_image_picture.h"

#include <QImage>

namespace windowparts {

TwoImagePicture LoadTwoImagePicture(const QString& path) {
  QImage picture(path);
  if (picture.isNull() || picture.width() < 2) return {};
  picture = picture.convertToFormat(QImage::Format_ARGB32);
  const QRgb transparent = picture.pixel(0, picture.height() - 1);
  for (int y = 0; y < picture.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      if (line[x] == transparent) line[x] = qRgba(0, 0, 0, 0);
    }
  }
  // An odd width drops the last column: 33 pixels give two halves of 16.
  const int half = picture.width() / 2;
  return {QPixmap::fromImage(picture.copy(0, 0, half, picture.height())),
          QPixmap::fromImage(picture.copy(half, 0, half, picture.height()))};
}

}  // namespace windowparts

#pragma once

#include <QPixmap>
#include <QString>

namespace windowparts {

// A button picture of two images side by side: the normal one, then the one
// shown while the button is disabled. Every pixel of the colour of the
// picture's bottom-left pixel is transparent.
struct TwoImagePicture {
  QPixmap normal;
  QPixmap disabled;
};

TwoImagePicture LoadTwoImagePicture(const QString& path);

}  // namespace windowparts

/*
 * Shows the picture chosen in a file dialog: its size, a thumbnail at most 160 pixels a side, and
 * a Preview button that opens it at full size in a scrolling window. showFile is fed paths as the
 * dialog's current file changes, and the pixmap it keeps also serves the full-size window.
 */
#include "picture_preview.h"

#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace strixel {
namespace {
constexpr int kPreviewSide = 160;
const char kNoPicture[] = "(None)";
}  // namespace

PicturePreview::PicturePreview(QWidget* parent)
    : QWidget(parent),
      size_(new QLabel(kNoPicture, this)),
      picture_(new QLabel(this)),
      previewButton_(new QPushButton(tr("Preview"), this)) {
  size_->setObjectName("PictureSize");
  picture_->setObjectName("Picture");
  previewButton_->setObjectName("PreviewButton");
  picture_->setFixedSize(kPreviewSide, kPreviewSide);
  picture_->setAlignment(Qt::AlignCenter);
  picture_->setFrameShape(QFrame::StyledPanel);
  previewButton_->setEnabled(false);
  // The read-only box is shown as the platform shows it; nothing reads it.
  auto* readOnly = new QCheckBox(tr("Open as &read-only"), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(size_);
  layout->addWidget(picture_);
  layout->addWidget(previewButton_);
  layout->addWidget(readOnly);
  layout->addStretch();
  connect(previewButton_, &QPushButton::clicked, this, &PicturePreview::openPreviewWindow);
}

void PicturePreview::showFile(const QString& path) {
  path_ = path;
  QImageReader reader(path);
  // Folders and missing paths read as no picture, as does a file Qt cannot decode: the button is
  // disabled and "(None)" is shown.
  const QImage image = QFileInfo(path).isFile() ? reader.read() : QImage();
  shown_ = QPixmap::fromImage(image);
  previewButton_->setEnabled(!shown_.isNull());
  if (shown_.isNull()) {
    size_->setText(kNoPicture);
    picture_->clear();
    return;
  }
  size_->setText(QString("(%1 x %2)").arg(image.width()).arg(image.height()));
  // Pictures within 160 by 160 are shown at their own size, larger ones shrunk to fit with their
  // proportions kept: 320 by 80 becomes 160 by 40.
  const bool fits = image.width() <= kPreviewSide && image.height() <= kPreviewSide;
  picture_->setPixmap(fits ? shown_ : shown_.scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void PicturePreview::openPreviewWindow() {
  auto* window = new QDialog(this);
  // Each click opens another window, freed when it is closed.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(QFileInfo(path_).fileName());
  auto* full = new QLabel(window);
  full->setPixmap(shown_);
  auto* scroller = new QScrollArea(window);
  scroller->setWidget(full);
  auto* layout = new QVBoxLayout(window);
  layout->addWidget(scroller);
  // 40 pixels more than the picture each way, capped at 800 by 600: a 1000 by 300 picture opens at
  // 800 by 340.
  window->resize(std::min(shown_.width() + 40, 800), std::min(shown_.height() + 40, 600));
  window->show();
}

}  // namespace strixel

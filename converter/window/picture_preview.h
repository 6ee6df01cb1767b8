#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace strixel {

// The pane beside the picture-open dialog's file list: the selected picture
// scaled to fit, its width and height, and a button that shows it at full
// size in a window of its own.
class PicturePreview : public QWidget {
  Q_OBJECT

 public:
  explicit PicturePreview(QWidget* parent);

  void showFile(const QString& path);

 private:
  void openPreviewWindow();

  QLabel* size_;
  QLabel* picture_;
  QPushButton* previewButton_;
  QPixmap shown_;
  QString path_;
};

}  // namespace strixel

/*
 * Turns the URLs a drag or drop carries into local file paths; the drag-enter and drop handlers
 * both go through LocalFilesOf, so a drag is let in exactly when its drop would yield files.
 */
#include "dropped_files.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace strixel {

QStringList LocalFilesOf(const QMimeData& data) {
  QStringList files;
  if (!data.hasUrls()) return files;
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile()) files.append(url.toLocalFile());
  }
  return files;
}

void AcceptFileDrag(QDragEnterEvent& event) {
  if (event.mimeData() != nullptr && !LocalFilesOf(*event.mimeData()).isEmpty()) event.acceptProposedAction();
}

QStringList TakeDroppedFiles(QDropEvent& event) {
  // A drop with no mime data counts as no files and is not taken.
  const QStringList files = event.mimeData() != nullptr ? LocalFilesOf(*event.mimeData()) : QStringList();
  if (!files.isEmpty()) event.acceptProposedAction();
  return files;
}

}  // namespace strixel

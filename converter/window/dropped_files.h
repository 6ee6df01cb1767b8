#pragma once

#include <QStringList>

class QDragEnterEvent;
class QDropEvent;
class QMimeData;

namespace strixel {

// The local files among what was dropped or pasted, in their order; links
// to anything else are left out.
QStringList LocalFilesOf(const QMimeData& data);

// Lets a drag in when it brings local files.
void AcceptFileDrag(QDragEnterEvent& event);

// The local files dropped; the drop is taken when there are any.
QStringList TakeDroppedFiles(QDropEvent& event);

}  // namespace strixel

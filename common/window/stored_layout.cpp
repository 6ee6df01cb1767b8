/*
 * Turns stored records into widget state: a window gets its name, caption, font, background,
 * frame, fixed size and place, and a control gets its name and geometry.
 */
#include "stored_layout.h"

#include <QWidget>

#include "form_font.h"

namespace windowparts {

void ApplyStoredWindow(QWidget& window, const StoredWindow& stored) {
  window.setObjectName(stored.objectName);
  window.setWindowTitle(stored.caption);
  window.setFont(FormFont());
  window.setAutoFillBackground(true);
  window.setBackgroundRole(QPalette::Button);
  window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  window.setFixedSize(stored.clientSize);
  window.move(stored.topLeft);
}

void PlaceStoredControl(QWidget& control, const StoredControl& stored) {
  control.setObjectName(stored.objectName);
  // A zero stored size lets the control's own size hint, taken from its text, set the size after
  // the move.
  if (stored.geometry.size() == kSizeFollowsText) {
    control.move(stored.geometry.topLeft());
    control.adjustSize();
  } else {
    control.setGeometry(stored.geometry);
  }
}

}  // namespace windowparts

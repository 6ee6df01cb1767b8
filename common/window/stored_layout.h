#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace windowparts {

// A window's layout is stored: drawn once, at 96 dots per inch, and kept
// exactly ever since, because users and their scripts know the windows by
// it. What identifies a window: its object name, its caption, its place on
// the screen and the size of its client area, in pixels.
struct StoredWindow {
  const char* objectName;
  const char* caption;
  QPoint topLeft;
  QSize clientSize;
};

// The same for one component of a window: its object name, its text (empty
// where it shows none) and its place in the client area.
struct StoredControl {
  const char* objectName;
  const char* text;
  QRect geometry;
};

// The stored size of a label, whose size follows its text.
inline constexpr QSize kSizeFollowsText(0, 0);

// A window as its form was stored: its object name and caption, the form
// font on a button-face background, and a fixed size with a dialog frame
// whose caption bar has only a close button, placed at `topLeft` on the
// screen.
void ApplyStoredWindow(QWidget& window, const StoredWindow& stored);

// A control's object name and place; one stored without a size takes the
// size its text needs.
void PlaceStoredControl(QWidget& control, const StoredControl& stored);

}  // namespace windowparts

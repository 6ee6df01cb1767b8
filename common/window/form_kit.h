#pragma once

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>
#include <initializer_list>

class QRadioButton;
class QWidget;

namespace formkit {

// The title every message box carries: the program file's name without its
// folder, cut at its first dot, every letter after the first in lower case.
QString ApplicationTitle(const QString& programPath);
QString ApplicationTitle();  // of the running program

// An error's message as the error box shows it: a full stop is added when
// the last character sorts after the full stop.
QString WithFullStop(const QString& message);

// "MS Sans Serif" at 11 pixels, or the nearest sans serif where it is missing.
QFont FormFont();

// The classic look the stored layouts were drawn for: 3D edges, small
// radio indicators, button-face grey.
void UseClassicStyle();

// A window as its form was stored: its caption, the form font on a
// button-face background, and a fixed size with a dialog frame whose caption
// bar has only a close button, placed at `topLeft` on the screen.
void ApplyStoredForm(QWidget& window, const QString& caption, QPoint topLeft, QSize clientSize);

// Of radio buttons that share a parent only the checked one is a tab stop,
// from now on.
void MakeOnlyTheCheckedOneATabStop(std::initializer_list<QRadioButton*> buttons);

}  // namespace formkit

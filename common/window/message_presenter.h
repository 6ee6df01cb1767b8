#pragma once

#include <QString>

namespace windowparts {

// An error's message as the error box shows it: a full stop is added when
// the last character sorts after the full stop.
QString WithFullStop(const QString& message);

// How a program tells the user something: the plain message box (no icon,
// one OK button) and the standard error box (error icon, one OK button).
// Both are modal, centred on the screen and captioned with the application
// title. Tests put a recording presenter in its place.
class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  virtual void ShowPlainMessage(const QString& text) = 0;
  virtual void ShowErrorMessage(const QString& text) = 0;
};

class MessageBoxPresenter : public MessagePresenter {
 public:
  void ShowPlainMessage(const QString& text) override;
  void ShowErrorMessage(const QString& text) override;
};

}  // namespace windowparts

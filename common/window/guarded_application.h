#pragma once

#include <QApplication>

#include "message_presenter.h"

namespace windowparts {

// The application object whose event loop catches an error that escapes an
// event handler, shows its message in the error box and goes on.
class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv, MessagePresenter& presenter);
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  MessagePresenter& presenter_;
};

}  // namespace windowparts

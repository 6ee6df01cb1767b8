/*
 * Delivers each event through QApplication and turns any exception a handler throws into an error
 * box instead of ending the program.
 */
#include "guarded_application.h"

#include <exception>

namespace windowparts {

GuardedApplication::GuardedApplication(int& argc, char** argv, MessagePresenter& presenter)
    : QApplication(argc, argv), presenter_(presenter) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    presenter_.ShowErrorMessage(WithFullStop(QString::fromLocal8Bit(error.what())));
  } catch (...) {
    presenter_.ShowErrorMessage(WithFullStop("Unknown error"));
  }
  // False tells Qt the event went unhandled, and the event loop runs on.
  return false;
}

}  // namespace windowparts

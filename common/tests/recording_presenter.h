#pragma once

#include <QStringList>

#include "message_presenter.h"

namespace formkit::testing {

// Answers every box at once and keeps what it was asked to show.
class RecordingPresenter : public MessagePresenter {
 public:
  void ShowPlainMessage(const QString& text) override { plain.append(text); }
  void ShowErrorMessage(const QString& text) override { errors.append(text); }
  void Clear() {
    plain.clear();
    errors.clear();
  }

  QStringList plain;
  QStringList errors;
};

}  // namespace formkit::testing

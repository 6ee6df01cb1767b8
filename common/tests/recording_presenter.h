#pragma once

#include <QStringList>
#include <QTest>

#include "classic_style.h"
#include "form_font.h"
#include "guarded_application.h"
#include "message_presenter.h"

namespace windowparts::testing {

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

// Runs the slots of a QTest class under the guarded application, in the
// style and with the form font that the programs use, every box answered by a
// recording presenter that the tests reach through `shared`.
template <typename TestClass>
int RunWindowTests(int argc, char** argv, RecordingPresenter*& shared) {
  RecordingPresenter presenter;
  shared = &presenter;
  GuardedApplication application(argc, argv, presenter);
  UseClassicStyle();
  LoadFormFontFile();
  TestClass tests;
  return QTest::qExec(&tests, argc, argv);
}

}  // namespace windowparts::testing

#pragma once

#include <QApplication>

#include "classic_style.h"
#include "command_line.h"
#include "form_font.h"
#include "guarded_application.h"
#include "message_presenter.h"

namespace windowparts {

// What both window programs do before their window is made: answer --help
// and --version on the terminal, guard the application against what escapes
// an event, and take the classic style and the form font. Then `show`
// makes and shows the window and runs the application; its result is the
// exit status. A program that takes arguments says which in `taken`.
template <class ShowWindow>
int RunWindowProgram(int argc, char** argv, const ProgramDescription& program, ShowWindow&& show,
                     const ProgramArguments& taken = {}) {
  if (const auto reply = ReplyToCommandLine(ArgumentsOf(argc, argv), program, taken)) return PrintReply(*reply);
  MessageBoxPresenter presenter;
  GuardedApplication application(argc, argv, presenter);
  UseClassicStyle();
  LoadFormFontFile();
  return show(application, presenter);
}

}  // namespace windowparts

#pragma once

#include <QApplication>
#include <type_traits>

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
// exit status. A program that takes files or options of its own is given
// them as a third argument.
template <class ShowWindow>
int RunWindowProgram(int argc, char** argv, const ProgramDescription& program, ShowWindow&& show) {
  const WindowCommandLine commandLine = ParseWindowCommandLine(ArgumentsOf(argc, argv), program);
  if (commandLine.reply) return PrintReply(*commandLine.reply);
  MessageBoxPresenter presenter;
  GuardedApplication application(argc, argv, presenter);
  UseClassicStyle();
  LoadFormFontFile();
  if constexpr (std::is_invocable_v<ShowWindow, QApplication&, MessagePresenter&, const WindowCommandLine&>) {
    return show(application, presenter, commandLine);
  } else {
    return show(application, presenter);
  }
}

}  // namespace windowparts

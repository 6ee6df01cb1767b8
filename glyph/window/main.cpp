#include "classic_style.h"
#include "command_line.h"
#include "form_font.h"
#include "glyph_window.h"
#include "guarded_application.h"

namespace {
const windowparts::ProgramDescription kProgram{
    "Glyphwright", "Opens a window that edits one 8x5 or 16x8 glyph and moves it to and from C initialiser text."};
}  // namespace

int main(int argc, char** argv) {
  if (const auto reply = windowparts::ReplyToCommandLine(windowparts::ArgumentsOf(argc, argv), kProgram)) {
    return windowparts::PrintReply(*reply);
  }
  windowparts::MessageBoxPresenter presenter;
  windowparts::GuardedApplication application(argc, argv, presenter);
  windowparts::UseClassicStyle();
  windowparts::LoadFormFontFile();
  // The window has a dialog frame, which shows no icon; launchers take the
  // program's icon from its desktop entry.
  glyphwright::GlyphWindow window(presenter);
  window.show();
  return application.exec();
}

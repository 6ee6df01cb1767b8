#include "glyph_window.h"
#include "window_program.h"

namespace {
const windowparts::ProgramDescription kProgram{
    "Glyphwright", "Opens a window that edits one 8x5 or 16x8 glyph and moves it to and from C initialiser text."};
}  // namespace

int main(int argc, char** argv) {
  return windowparts::RunWindowProgram(argc, argv, kProgram,
                                       [](QApplication& application, windowparts::MessagePresenter& presenter) {
                                         // The window has a dialog frame, which shows no icon; launchers take
                                         // the program's icon from its desktop entry.
                                         glyphwright::GlyphWindow window(presenter);
                                         window.show();
                                         return application.exec();
                                       });
}

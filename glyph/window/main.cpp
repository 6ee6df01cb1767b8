#include "font_window.h"
#include "glyph_window.h"
#include "glyphwright_start.h"
#include "interrupt_cleanup.h"
#include "window_program.h"

namespace {
const windowparts::ProgramDescription kProgram{
    "Glyphwright",
    "Opens a window that edits one 8x5 or 16x8 glyph and moves it to and from C initialiser text.",
    "FONT",
    "A font named (a glyph sheet, or a BDF, PCF, TrueType or OpenType font), --new or --font-editor open the font "
    "editor in place of the glyph window.",
    glyphwright::GlyphwrightOptions(),
    glyphwright::GlyphwrightArgumentProblem};

int ShowFontWindow(QApplication& application, windowparts::MessagePresenter& presenter,
                   const glyphwright::GlyphwrightStart& start) {
  // The font window remembers its pixel size, sample text and display.
  QCoreApplication::setOrganizationName("Strixel");
  // It saves a font through a temporary file, which an interrupt takes
  // with it.
  platform::EndProcessOnInterrupt();
  glyphwright::FontWindow window(presenter);
  if (start.newCell) window.newCellFont(*start.newCell);
  window.show();
  if (!start.fontPath.isEmpty()) window.openFont(start.fontPath);
  return application.exec();
}

}  // namespace

int main(int argc, char** argv) {
  return windowparts::RunWindowProgram(argc, argv, kProgram,
                                       [](QApplication& application, windowparts::MessagePresenter& presenter,
                                          const windowparts::WindowCommandLine& commandLine) {
                                         const glyphwright::GlyphwrightStart start =
                                             glyphwright::GlyphwrightStartOf(commandLine);
                                         if (start.fontEditor) return ShowFontWindow(application, presenter, start);
                                         // The window has a dialog frame, which shows no icon; launchers take
                                         // the program's icon from its desktop entry.
                                         glyphwright::GlyphWindow window(presenter);
                                         window.show();
                                         return application.exec();
                                       });
}

#include "MainForm.h"
#include "form_kit.h"
#include "guarded_application.h"

int main(int argc, char** argv) {
  formkit::MessageBoxPresenter presenter;
  formkit::GuardedApplication application(argc, argv, presenter);
  formkit::UseClassicStyle();
  // The window has a dialog frame, which shows no icon; launchers take the
  // program's icon from its desktop entry.
  glyphwright::TfmGlyphwright window(presenter);
  glyphwright::fmGlyphwright = &window;
  window.show();
  return application.exec();
}

#include "MainForm.h"
#include "form_kit.h"
#include "guarded_application.h"

int main(int argc, char** argv) {
  formkit::MessageBoxPresenter presenter;
  formkit::GuardedApplication application(argc, argv, presenter);
  formkit::UseClassicStyle();
  QApplication::setWindowIcon(QIcon(":/glyphwright/glyphwright.bmp"));
  glyphwright::TfmGlyphwright window(presenter);
  glyphwright::fmGlyphwright = &window;
  window.show();
  return application.exec();
}

#include "form_kit.h"
#include "form_main.h"
#include "guarded_application.h"

int main(int argc, char** argv) {
  formkit::MessageBoxPresenter presenter;
  formkit::GuardedApplication application(argc, argv, presenter);
  formkit::UseClassicStyle();
  QApplication::setWindowIcon(QIcon(":/strixel/strixel.bmp"));
  strixel::TForm_Main window(presenter);
  strixel::Form_Main = &window;
  window.show();
  return application.exec();
}

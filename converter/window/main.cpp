#include "classic_style.h"
#include "command_line.h"
#include "converter_window.h"
#include "form_font.h"
#include "guarded_application.h"
#include "interrupt_watch.h"

namespace {
const formkit::ProgramDescription kProgram{
    "Strixel", "Opens a window that converts a one-bit BMP picture into a C array declaration."};
}  // namespace

int main(int argc, char** argv) {
  if (const auto reply = formkit::ReplyToCommandLine(formkit::ArgumentsOf(argc, argv), kProgram)) {
    return formkit::PrintReply(*reply);
  }
  formkit::MessageBoxPresenter presenter;
  formkit::GuardedApplication application(argc, argv, presenter);
  formkit::UseClassicStyle();
  formkit::LoadFormFontFile();
  QApplication::setWindowIcon(QIcon(":/strixel/strixel.bmp"));
  strixel::ConverterWindow window(presenter);
  strixel::InterruptWatch interrupts;
  QObject::connect(&interrupts, &strixel::InterruptWatch::interrupted, &window,
                   &strixel::ConverterWindow::endOnInterrupt);
  window.show();
  return application.exec();
}

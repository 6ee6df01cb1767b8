#include "classic_style.h"
#include "command_line.h"
#include "converter_window.h"
#include "form_font.h"
#include "guarded_application.h"
#include "interrupt_watch.h"

namespace {
const windowparts::ProgramDescription kProgram{
    "Strixel", "Opens a window that converts a one-bit BMP picture into a C array declaration."};
}  // namespace

int main(int argc, char** argv) {
  if (const auto reply = windowparts::ReplyToCommandLine(windowparts::ArgumentsOf(argc, argv), kProgram)) {
    return windowparts::PrintReply(*reply);
  }
  windowparts::MessageBoxPresenter presenter;
  windowparts::GuardedApplication application(argc, argv, presenter);
  windowparts::UseClassicStyle();
  windowparts::LoadFormFontFile();
  QApplication::setWindowIcon(QIcon(":/strixel/strixel.bmp"));
  strixel::ConverterWindow window(presenter);
  strixel::InterruptWatch interrupts;
  QObject::connect(&interrupts, &strixel::InterruptWatch::interrupted, &window,
                   &strixel::ConverterWindow::endOnInterrupt);
  window.show();
  return application.exec();
}

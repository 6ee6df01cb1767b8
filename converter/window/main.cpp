#include "converter_window.h"
#include "interrupt_watch.h"
#include "window_program.h"

namespace {
const windowparts::ProgramDescription kProgram{
    "Strixel", "Opens a window that converts a one-bit BMP picture into a C array declaration."};
}  // namespace

int main(int argc, char** argv) {
  return windowparts::RunWindowProgram(argc, argv, kProgram,
                                       [](QApplication& application, windowparts::MessagePresenter& presenter) {
                                         QApplication::setWindowIcon(QIcon(":/strixel/strixel.bmp"));
                                         strixel::ConverterWindow window(presenter);
                                         strixel::InterruptWatch interrupts;
                                         QObject::connect(&interrupts, &strixel::InterruptWatch::interrupted, &window,
                                                          &strixel::ConverterWindow::endOnInterrupt);
                                         window.show();
                                         return application.exec();
                                       });
}

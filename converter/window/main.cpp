/*
 * Starts the program through RunWindowProgram: with no pictures and no options on the command line
 * it shows the converter window, otherwise it opens the workbench window with the pictures named.
 * Pictures dropped on the converter window also open the workbench, which is created on first need
 * and reused after. An interrupt signal goes to the workbench while it is working, and to the
 * converter window otherwise.
 */
#include <memory>

#include "converter_window.h"
#include "interrupt_watch.h"
#include "window_program.h"
#include "workbench_window.h"

namespace {
const windowparts::ProgramDescription kProgram{
    "Strixel",
    "Opens a window that converts a one-bit BMP picture into a C array declaration.",
    "PICTURE",
    "Pictures named, or --workbench, open the workbench window, which converts pictures of any kind.",
    {{"workbench", "Opens the workbench window in place of the converter window."}}};
}  // namespace

int main(int argc, char** argv) {
  return windowparts::RunWindowProgram(
      argc, argv, kProgram,
      [](QApplication& application, windowparts::MessagePresenter& presenter,
         const windowparts::WindowCommandLine& commandLine) {
        QApplication::setWindowIcon(QIcon(":/strixel/strixel.bmp"));
        // The window, the watch and the workbench live on this function's stack until
        // application.exec returns; the connections capture them by reference.
        strixel::ConverterWindow window(presenter);
        strixel::InterruptWatch interrupts;
        std::unique_ptr<strixel::WorkbenchWindow> workbench;
        // An interrupt goes to the window that works, if one does.
        QObject::connect(&interrupts, &strixel::InterruptWatch::interrupted, &window,
                         [&window, &workbench](int signalNumber) {
                           if (workbench && workbench->isWorking()) {
                             workbench->endOnInterrupt(signalNumber);
                           } else {
                             window.endOnInterrupt(signalNumber);
                           }
                         });
        const auto openWorkbench = [&workbench, &presenter](const QStringList& pictures) {
          // Created only once; later calls reuse the same workbench and bring it to the front.
          if (!workbench) workbench = std::make_unique<strixel::WorkbenchWindow>(presenter);
          workbench->openPictures(pictures);
          workbench->show();
          workbench->raise();
          workbench->activateWindow();
        };
        QObject::connect(&window, &strixel::ConverterWindow::picturesDropped, &window, openWorkbench);
        // Any option, such as --workbench, opens the workbench even with no pictures named, and
        // then openWorkbench gets an empty list.
        if (commandLine.files.isEmpty() && commandLine.options.isEmpty()) {
          window.show();
        } else {
          openWorkbench(commandLine.files);
        }
        return application.exec();
      });
}

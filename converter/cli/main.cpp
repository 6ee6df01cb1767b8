/*
 * Sets up the interrupt handling, then runs the command line on the arguments after the program's
 * name.
 */
#include "command_io.h"
#include "interrupts.h"
#include "strixel_cli.h"

int main(int argc, char** argv) {
  strixel::EndProcessOnInterrupt();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  cli::DescriptorIo io;
  return strixel::RunStrixelCli(arguments, io);
}

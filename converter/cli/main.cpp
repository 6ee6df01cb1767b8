#include <unistd.h>

#include <iostream>

#include "interrupts.h"
#include "strixel_cli.h"

int main(int argc, char** argv) {
  strixel::EndProcessOnInterrupt();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return strixel::RunStrixelCli(arguments, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
}

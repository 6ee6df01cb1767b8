/*
 * Passes every argument after the program name, with a cli::DescriptorIo, to RunGlyphwrightCli and
 * returns its status.
 */
#include "glyphwright_cli.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  cli::DescriptorIo io;
  return glyphwright::RunGlyphwrightCli(arguments, io);
}

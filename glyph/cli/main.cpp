#include <iostream>

#include "glyphwright_cli.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return glyphwright::RunGlyphwrightCli(arguments, std::cin, std::cout, std::cerr);
}

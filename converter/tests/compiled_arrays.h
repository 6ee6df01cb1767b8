#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "temp_folder.h"

// Headers put through the compilers: a program includes them and prints
// each array's bytes as the compiler laid them out, so that a test compares
// what the firmware would hold, not the text. The test target defines
// C_COMPILER and CXX_COMPILER.
namespace strixel::testing {

struct CompiledArray {
  std::string header;   // a file in the test's folder
  std::string name;     // as the program prints it
  std::string address;  // of its first byte, such as "&a0" or "a0"
};

// "#include"s of every header after `prelude`, and a main() that prints
// "NAME: XX XX ..." a line for each array.
inline std::string ArrayPrintingProgram(const std::string& prelude, const std::vector<CompiledArray>& arrays) {
  std::string program = "#include <stdio.h>\n" + prelude;
  std::string body;
  for (const CompiledArray& array : arrays) {
    program += "#include \"" + array.header + "\"\n";
    body +=
        "  Print(\"" + array.name + "\", (const unsigned char*)" + array.address + ", sizeof " + array.name + ");\n";
  }
  return program +
         "static void Print(const char* name, const unsigned char* bytes, unsigned long count) {\n"
         "  unsigned long i;\n  printf(\"%s:\", name);\n"
         "  for (i = 0; i < count; ++i) printf(\" %02X\", bytes[i]);\n  printf(\"\\n\");\n}\n"
         "int main(void) {\n" +
         body + "  return 0;\n}\n";
}

// Compiles the program in `folder` as each standard ("c99", "c11" with the
// C compiler, "c++11" with the C++ one) with every warning an error, runs
// it and expects `expected`.
inline void ExpectCompiledOutput(const TempFolder& folder, const std::string& program,
                                 const std::vector<std::string>& standards, const std::string& expected) {
  folder.Write("main.c", program);
  folder.Write("main.cpp", program);
  for (const std::string& standard : standards) {
    const bool cxx = standard.starts_with("c++");
    const std::string binary = folder.Path("main-" + standard);
    const ProgramRun compile =
        RunProgram(std::string(cxx ? CXX_COMPILER : C_COMPILER) + " -std=" + standard +
                   " -Wall -Wextra -pedantic -Werror -I " + Quoted(folder.Path("")) + " -o " + Quoted(binary) + " " +
                   Quoted(folder.Path(cxx ? "main.cpp" : "main.c")) + " 2>&1");
    ASSERT_EQ(compile.exitCode, 0) << standard << ":\n" << compile.output;
    EXPECT_EQ(RunProgram(Quoted(binary)).output, expected) << standard;
  }
}

}  // namespace strixel::testing

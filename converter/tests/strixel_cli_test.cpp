#include "strixel_cli.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "bmp_builder.h"
#include "temp_folder.h"

namespace strixel {
namespace {

using testing::BlankDrawing;
using testing::MakeBmp;
using testing::ReadText;
using testing::TempFolder;

struct CliRun {
  int exitCode;
  std::string out;
  std::string err;
};

CliRun RunCli(std::vector<std::string> arguments) {
  std::ostringstream out, err;
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  const int exitCode = RunStrixelCli(views, out, err);
  return {exitCode, out.str(), err.str()};
}

std::string RunProgram(const std::string& command, int& exitCode) {
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  while (const std::size_t count = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, count);
  exitCode = WEXITSTATUS(pclose(pipe));
  return output;
}

TEST(StrixelCli, ExitCodesFollowTheOutcome) {
  TempFolder folder;
  const std::string good = folder.Write("logo.bmp", MakeBmp(BlankDrawing(2, 8)));
  const std::string tall = folder.Write("tall.bmp", MakeBmp(BlankDrawing(2, 12)));
  testing::BmpFields deep;
  deep.bitCount = 24;
  deep.palette.clear();
  const std::string colour = folder.Write("colour.bmp", MakeBmp(BlankDrawing(2, 8), deep));
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string err;
  } cases[] = {
      {{good, folder.Path("logo.h")}, 0, "Converted\n"},
      {{folder.Path("none.bmp"), folder.Path("a.h")}, 1, "Invalid input file name or file is not valid bitmap\n"},
      {{colour, folder.Path("a.h")}, 2, "This is not black and white bitmap\n"},
      {{tall, folder.Path("a.h")}, 3, "The bitmap height (12) is not divisile by 8\n"},
      {{good, folder.Path("missing/a.h")}, 4, "Destignation file create error\n"},
  };
  for (const auto& c : cases) {
    const auto run = RunCli(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments[0];
    EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), c.err);
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(ReadText(folder.Path("logo.h")), "static const char logo [] = { 0x00,0x00 };\r\n");
}

TEST(StrixelCli, NameAndFormOptions) {
  TempFolder folder;
  const std::string source = folder.Write("p.bmp", MakeBmp(BlankDrawing(1, 16)));
  EXPECT_EQ(RunCli({"--2d", "--name", "glyphs", source, folder.Path("out.file.h")}).exitCode, 0);
  EXPECT_EQ(ReadText(folder.Path("out.file.h")), "static const char glyphs [2][1] = { {0x00},\r\n  {0x00} };\r\n");
  EXPECT_EQ(RunCli({source, "--name=", folder.Path("out.file.h")}).exitCode, 0);
  EXPECT_EQ(ReadText(folder.Path("out.file.h")), "static const char  [] = { 0x00,\r\n  0x00 };\r\n");
  EXPECT_EQ(RunCli({source, folder.Path("out.file.h")}).exitCode, 0);
  EXPECT_EQ(ReadText(folder.Path("out.file.h")), "static const char out.file [] = { 0x00,\r\n  0x00 };\r\n");
  EXPECT_EQ(RunCli({"--", source, folder.Path("-dashed.h")}).exitCode, 0);
  EXPECT_EQ(ReadText(folder.Path("-dashed.h")), "static const char -dashed [] = { 0x00,\r\n  0x00 };\r\n");
}

TEST(StrixelCli, WrongUsageGivesTheUsageText) {
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {}, {"only.bmp"}, {"a.bmp", "b.h", "c"}, {"--name"}, {"--bogus", "a.bmp", "b.h"}}) {
    const auto run = RunCli(arguments);
    EXPECT_EQ(run.exitCode, 64);
    EXPECT_NE(run.err.find("Usage: strixel-cli [--2d] [--name NAME] SOURCE DEST"), std::string::npos);
  }
  const auto help = RunCli({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("Usage: strixel-cli", 0), 0u);
}

TEST(StrixelCli, DashWritesTheTextToStandardOutput) {
  TempFolder folder;
  const std::string source = folder.Write("p.bmp", MakeBmp(BlankDrawing(2, 8)));
  int exitCode = -1;
  const std::string text = RunProgram(std::string(STRIXEL_CLI_PATH) + " --name n '" + source + "' - 2>/dev/null", exitCode);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(text, "static const char n [] = { 0x00,0x00 };\r\n");
  const std::string message = RunProgram(std::string(STRIXEL_CLI_PATH) + " '" + source + "' - 2>&1 >/dev/null", exitCode);
  EXPECT_EQ(message, "Converted\n");
}

// The two-dimensional declaration is what a C compiler accepts, and holds
// the bytes it was made from.
TEST(StrixelCli, TwoDimensionalOutputCompilesToTheSameBytes) {
  TempFolder folder;
  testing::Drawing drawing = BlankDrawing(3, 16);
  drawing[0] = "#.#";
  drawing[9] = ".##";
  drawing[15] = "###";
  const std::string source = folder.Write("p.bmp", MakeBmp(drawing));
  ASSERT_EQ(RunCli({"--2d", source, folder.Path("picture.h")}).exitCode, 0);
  folder.Write("main.c",
               "#include <stdio.h>\n#include \"picture.h\"\n"
               "int main(void) {\n"
               "  printf(\"%zu %zu:\", sizeof picture / sizeof picture[0], sizeof picture[0]);\n"
               "  for (size_t b = 0; b < 2; ++b) for (size_t x = 0; x < 3; ++x) printf(\" %02X\", (unsigned char)picture[b][x]);\n"
               "  return 0;\n}\n");
  const std::string program = folder.Path("main");
  ASSERT_EQ(std::system((std::string(C_COMPILER) + " -std=c99 -Wall -Werror -o '" + program + "' '" +
                         folder.Path("main.c") + "'").c_str()),
            0);
  int exitCode = -1;
  EXPECT_EQ(RunProgram("'" + program + "'", exitCode), "2 3: 01 00 01 80 82 82");
}

}  // namespace
}  // namespace strixel

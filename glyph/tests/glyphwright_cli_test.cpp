#include "glyphwright_cli.h"

#include <gtest/gtest.h>

#include <sstream>

namespace glyphwright {
namespace {

struct CliRun {
  int exitCode;
  std::string out;
  std::string err;
};

CliRun RunCli(std::vector<std::string> arguments, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  const int exitCode = RunGlyphwrightCli(views, in, out, err);
  return {exitCode, out.str(), err.str()};
}

const std::string kExampleDrawing = "#...#\n...##\n....#\n.#.##\n.#..#\n...##\n....#\n..###\n";
const std::string kWhiteDrawing = ".....\n.....\n.....\n.....\n.....\n.....\n.....\n.....\n";

TEST(GlyphwrightCli, ExportPrintsTheGlyphText) {
  const auto run = RunCli({"export", "--size", "8x5"}, kExampleDrawing);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "{ 0x01, 0x18, 0x80, 0xAA, 0xFF } \n");
  // CR LF line ends, and a last line without one.
  std::string windowsDrawing = "#.......\r\n";
  for (int row = 1; row < 16; ++row) windowsDrawing += row == 15 ? "#######." : "........\r\n";
  EXPECT_EQ(RunCli({"export", "--size", "16x8"}, windowsDrawing).out,
            "{ {0x01, 0x80}, {0x00, 0x80}, {0x00, 0x80}, {0x00, 0x80}, {0x00, 0x80}, {0x00, 0x80}, {0x00, 0x80}, "
            "{0x00, 0x00} } \n");
}

TEST(GlyphwrightCli, ImportPrintsTheGridAlsoAfterAFailure) {
  const struct {
    std::vector<std::string> arguments;
    std::string input;
    int exitCode;
    std::string out;
    std::string err;
  } cases[] = {
      {{"import", "--size", "8x5"}, "{0x01,0x18,0x80,0xaa,0xff}", 0, kExampleDrawing, ""},
      {{"import", "--size", "8x5"}, "{ 0x01, 0x18", 1,
       "#....\n.....\n.....\n.#...\n.#...\n.....\n.....\n.....\n", "Incorrect input string\n"},
      {{"import", "--size", "8x5"}, "{ 0x1G }", 2, ".....\n.....\n.....\n.....\n#....\n.....\n.....\n.....\n",
       "'$G' is not a valid integer value.\n"},
      {{"import", "--size", "8x5"}, "", 1, kWhiteDrawing, "Incorrect input string\n"},
  };
  for (const auto& c : cases) {
    const auto run = RunCli(c.arguments, c.input);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.input;
    EXPECT_EQ(run.out, c.out) << c.input;
    EXPECT_EQ(run.err, c.err) << c.input;
  }
}

TEST(GlyphwrightCli, ImportStartsFromTheGivenGrid) {
  const std::string path = ::testing::TempDir() + "/start-grid.txt";
  FILE* file = fopen(path.c_str(), "w");
  fputs(kExampleDrawing.c_str(), file);
  fclose(file);
  const auto run = RunCli({"import", "--size", "8x5", "--grid", path}, "{ 0x00, 0x");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "....#\n...##\n....#\n.#.##\n.#..#\n...##\n....#\n..###\n");
}

TEST(GlyphwrightCli, WrongUsageOrGridShape) {
  const struct {
    std::vector<std::string> arguments;
    std::string input;
    std::string firstLine;
  } cases[] = {
      {{}, "", "glyphwright-cli: expected export or import"},
      {{"export"}, "", "glyphwright-cli: --size is required"},
      {{"export", "--size", "9x9"}, "", "glyphwright-cli: unknown size 9x9 (8x5 or 16x8)"},
      {{"export", "--size", "8x5"}, "#####\n", "glyphwright-cli: grid: 1 rows, not 8"},
      {{"export", "--size", "8x5"}, kExampleDrawing + ".....\n", "glyphwright-cli: grid: more than 8 rows"},
      {{"export", "--size", "8x5"}, "####\n", "glyphwright-cli: grid: row 1 has 4 cells, not 5"},
      {{"export", "--size", "8x5"}, "#x###\n", "glyphwright-cli: grid: row 1 holds 'x', not '#' or '.'"},
      {{"export", "--size", "8x5", "/no/such/file"}, "", "glyphwright-cli: cannot read /no/such/file"},
      {{"import", "--size", "8x5", "--grid", "/no/such/grid"}, "", "glyphwright-cli: cannot read /no/such/grid"},
      {{"export", "--size", "8x5", "--grid", "g"}, "", "glyphwright-cli: --grid goes with import"},
  };
  for (const auto& c : cases) {
    const auto run = RunCli(c.arguments, c.input);
    EXPECT_EQ(run.exitCode, 64) << c.firstLine;
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.firstLine);
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(RunCli({"--help"}).exitCode, 0);
}

}  // namespace
}  // namespace glyphwright

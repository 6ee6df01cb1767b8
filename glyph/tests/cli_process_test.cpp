// glyphwright-cli run as a program, with its standard streams arranged as a
// shell would arrange them: the faults of descriptors and devices that no
// injected stream can show.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "cli_test_support.h"

namespace glyphwright {
namespace {

using testing::TempFolder;

// The result of one child process.
struct ChildRun {
  // Stays -1 when a signal ended the child.
  int exitCode = -1;  // when it exited
  // Stays 0 when the child exited.
  int signal = 0;     // when a signal ended it
  std::string out;    // when standard output went to its file
  std::string err;
};

// Gives an empty string if the file cannot be opened.
std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Runs a program with standard input from /dev/null and standard output
// and error into files; `arrange` runs in the child before the program
// starts and may rearrange them.
ChildRun RunProgram(const TempFolder& folder, const std::string& program, const std::vector<std::string>& arguments,
                    const std::function<void()>& arrange) {
  // Every run writes the same two file names in the folder, so each run replaces the previous
  // run's output and error.
  const std::string outPath = folder.Path() + "/out";
  const std::string errPath = folder.Path() + "/err";
  // storage keeps the argument strings alive until execv, and argv points into them. The program
  // path is both argv[0] and the file run.
  std::vector<std::string> storage{program};
  storage.insert(storage.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // execv takes non-const char pointers, so the pointers come from data() of the strings stored.
  for (auto& argument : storage) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    // These three descriptors are set up before arrange runs, so arrange can replace or close any
    // of them.
    dup2(open("/dev/null", O_RDONLY), 0);
    dup2(open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    dup2(open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    arrange();
    execv(argv[0], argv.data());
    // Reached only if execv failed. _exit ends the child without running the atexit handlers and
    // stream flushes copied from the test process.
    _exit(127);
  }
  int status = 0;
  // Waits until the child ends, so its files are complete when they are read.
  waitpid(child, &status, 0);
  ChildRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, WIFSIGNALED(status) ? WTERMSIG(status) : 0,
               ReadWhole(outPath), ReadWhole(errPath)};
  return run;
}

// GLYPHWRIGHT_CLI_PATH and C_COMPILER are macros that the build defines for this test.
ChildRun RunChild(
    const TempFolder& folder, const std::vector<std::string>& arguments, const std::function<void()>& arrange = [] {}) {
  return RunProgram(folder, GLYPHWRIGHT_CLI_PATH, arguments, arrange);
}

// The lambda holds its own copy of the path, so it stays valid when the child calls it.
std::function<void()> StandardInputFrom(const std::string& path) {
  return [path] { dup2(open(path.c_str(), O_RDONLY), 0); };
}

// Eight rows of five columns: one drawing for the 8x5 cell.
const std::string kDrawing = "#...#\n...##\n....#\n.#.##\n.#..#\n...##\n....#\n..###\n";

// Every read failure must end with status 64, one message on standard error naming the input and
// the system's reason, and nothing on standard output. A folder as the input gives "Is a
// directory", and a closed descriptor 0 gives "Bad file descriptor". /dev/zero never ends, so it
// meets the 64 MiB limit on any input.
TEST(GlyphwrightCliProcess, ReadErrorsAreReportedNotThrown) {
  TempFolder folder;
  const std::string text = folder.Write("t.txt", "{ 0x01, 0x18, 0x80, 0xAA, 0xFF }");
  const std::string grid = folder.Write("g.txt", kDrawing);
  const std::string isFolder = "cannot read " + folder.Path() + ": Is a directory";
  const struct {
    std::vector<std::string> arguments;
    std::function<void()> arrange;
    std::string message;
  } cases[] = {
      {{"export", "--size", "8x5", folder.Path()}, [] {}, isFolder},
      {{"import", "--size", "8x5", "--grid", folder.Path(), text}, [] {}, isFolder},
      {{"export", "--size", "8x5"}, StandardInputFrom(folder.Path()), "cannot read standard input: Is a directory"},
      {{"import", "--size", "8x5"}, [] { close(0); }, "cannot read standard input: Bad file descriptor"},
      // The start grid is read from its file, which the closed descriptor
      // does not make standard input.
      {{"import", "--size", "8x5", "--grid", grid},
       [] { close(0); },
       "cannot read standard input: Bad file descriptor"},
      {{"import", "--size", "8x5"},
       StandardInputFrom("/dev/zero"),
       "cannot read standard input: it holds more than 64 MiB, the most any input may hold"},
  };
  for (const auto& c : cases) {
    const ChildRun run = RunChild(folder, c.arguments, c.arrange);
    EXPECT_EQ(run.exitCode, 64) << c.message;
    EXPECT_EQ(run.err, "glyphwright-cli: " + c.message + "\n");
    EXPECT_EQ(run.out, "");
  }
}

// A table of braces nested past any use is malformed where the first brace
// stands that no table of the size holds; the brace of depth d stands in
// column 4 + d.
TEST(GlyphwrightCliProcess, DeeplyNestedBracesAreMalformedInput) {
  // "f[]=" fills columns 1 to 4, so the brace of depth d is in column 4 + d. The 8x5 cases fail at
  // column 7, the third brace, and 16x8 at column 8, the fourth. Malformed input ends with status
  // 3, and the message starts with the table file's path.
  TempFolder folder;
  const struct {
    std::string size;
    std::size_t depth;
    std::string message;
  } cases[] = {
      {"8x5", 257, "line 1, column 7: glyph 0 (0x00), byte 1: expected a byte, found '{'"},
      {"8x5", 100000, "line 1, column 7: glyph 0 (0x00), byte 1: expected a byte, found '{'"},
      {"16x8", 100000, "line 1, column 8: glyph 0 (0x00), byte 1: expected a byte, found '{'"},
  };
  for (const auto& c : cases) {
    // The digit 1 sits in the innermost braces, which are all closed, so nesting is the only
    // fault.
    const std::string table =
        folder.Write("deep.h", "f[]=" + std::string(c.depth, '{') + "1" + std::string(c.depth, '}') + ";");
    const ChildRun run = RunChild(folder, {"font-import", "--size", c.size, table});
    EXPECT_EQ(run.exitCode, 3) << c.depth;
    EXPECT_EQ(run.err, "glyphwright-cli: " + table + ": " + c.message + "\n");
    EXPECT_EQ(run.out, "");
  }
}

// Write failures end with status 74. /dev/full refuses every write with "No space left on device",
// and a closed descriptor 1 gives "Bad file descriptor".
TEST(GlyphwrightCliProcess, WriteErrorsAreReportedWithTheirOwnStatus) {
  TempFolder folder;
  const std::string grid = folder.Write("g.txt", kDrawing);
  const struct {
    std::function<void()> arrange;
    std::string message;
  } cases[] = {
      {[] { dup2(open("/dev/full", O_WRONLY), 1); }, "cannot write standard output: No space left on device"},
      {[] { close(1); }, "cannot write standard output: Bad file descriptor"},
  };
  for (const auto& c : cases) {
    const ChildRun run = RunChild(folder, {"export", "--size", "8x5", grid}, c.arrange);
    EXPECT_EQ(run.exitCode, 74) << c.message;
    EXPECT_EQ(run.err, "glyphwright-cli: " + c.message + "\n");
  }
}

TEST(GlyphwrightCliProcess, AClosedPipeEndsQuietly) {
  TempFolder folder;
  const std::string grid = folder.Write("g.txt", kDrawing);
  // Covers both ways SIGPIPE can be set when the child starts, since an ignored signal stays
  // ignored across execv.
  for (const bool ignoreBrokenPipe : {true, false}) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // The read end is closed before the child starts, so the pipe has no reader, and any write to
    // it fails.
    close(pipeEnds[0]);
    const ChildRun run = RunChild(folder, {"export", "--size", "8x5", grid}, [&] {
      signal(SIGPIPE, ignoreBrokenPipe ? SIG_IGN : SIG_DFL);
      dup2(pipeEnds[1], 1);
    });
    // The parent's write end is closed only once the child has ended.
    close(pipeEnds[1]);
    EXPECT_EQ(run.err, "");
    // With SIGPIPE ignored, the write fails and the program exits with 74 and no message. With
    // SIGPIPE left at its default, the signal ends the program.
    if (ignoreBrokenPipe) {
      EXPECT_EQ(run.exitCode, 74);
    } else {
      EXPECT_EQ(run.signal, SIGPIPE);
    }
  }
}

TEST(GlyphwrightCliProcess, ControlBytesReachTheTerminalEscaped) {
  TempFolder folder;
  // The file puts raw control bytes where a hex byte belongs.
  const std::string text = folder.Write("escape.txt", "{ 0x\x1B]0;title\x07 }");
  const ChildRun run = RunChild(folder, {"import", "--size", "8x5"}, StandardInputFrom(text));
  // Status 2, and the message shows byte 0x1B as the text \x1B instead of the raw byte.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "'$\\x1B' is not a valid integer value.\n");
}

// The README's worked example: a BDF font to a sheet, the sheet to a table,
// and a C program that draws one character from the table.
TEST(GlyphwrightCliProcess, FromABdfFontToATableThatAProgramIndexes) {
  TempFolder folder;
  const std::string font = folder.Write("tiny.bdf",
                                        "STARTFONT 2.1\n"
                                        "FONT -demo-tiny-medium-r-normal--8-80-75-75-c-50-iso10646-1\n"
                                        "SIZE 8 75 75\n"
                                        "FONTBOUNDINGBOX 5 8 0 -1\n"
                                        "STARTPROPERTIES 2\n"
                                        "FONT_ASCENT 7\n"
                                        "FONT_DESCENT 1\n"
                                        "ENDPROPERTIES\n"
                                        "CHARS 2\n"
                                        "STARTCHAR A\n"
                                        "ENCODING 65\n"
                                        "SWIDTH 625 0\n"
                                        "DWIDTH 5 0\n"
                                        "BBX 5 7 0 0\n"
                                        "BITMAP\n"
                                        "70\n88\n88\nF8\n88\n88\n88\n"
                                        "ENDCHAR\n"
                                        "STARTCHAR C\n"
                                        "ENCODING 67\n"
                                        "SWIDTH 625 0\n"
                                        "DWIDTH 5 0\n"
                                        "BBX 5 7 0 0\n"
                                        "BITMAP\n"
                                        "70\n88\n80\n80\n80\n88\n70\n"
                                        "ENDCHAR\n"
                                        "ENDFONT\n");
  // The bdf command writes the sheet to standard output, and the test saves it as letters.txt for
  // the next step.
  const ChildRun sheet = RunChild(folder, {"bdf", "--size", "8x5", font});
  ASSERT_EQ(sheet.exitCode, 0) << sheet.err;
  const std::string sheetPath = folder.Write("letters.txt", sheet.out);
  // The table takes its name, letters, from the sheet file's name. Codes run from 0x41 to 0x43, so
  // B, missing from the font, takes an all-zero entry between A and C.
  const ChildRun table =
      RunChild(folder, {"font-export", "--size", "8x5", "--type", "unsigned char", "--lf", sheetPath});
  ASSERT_EQ(table.exitCode, 0) << table.err;
  EXPECT_EQ(table.out,
            "#define letters_FIRST 0x41\n"
            "#define letters_COUNT 3\n"
            "static const unsigned char letters [3][5] = {\n"
            "  { 0x7E, 0x09, 0x09, 0x09, 0x7E }, /* 0x41 'A' */\n"
            "  { 0x00, 0x00, 0x00, 0x00, 0x00 }, /* 0x42 'B' */\n"
            "  { 0x3E, 0x41, 0x41, 0x41, 0x22 }  /* 0x43 'C' */\n"
            "};\n");
  folder.Write("letters.h", table.out);
  folder.Write("show.c",
               "#include <stdio.h>\n"
               "#include \"letters.h\"\n"
               "\n"
               "/* Draws one character: a byte a column, the top pixel in bit 0. */\n"
               "static void show(int character) {\n"
               "  if (character < letters_FIRST || character >= letters_FIRST + letters_COUNT) return;\n"
               "  const unsigned char *glyph = letters[character - letters_FIRST];\n"
               "  for (int row = 0; row < 8; ++row) {\n"
               "    for (int column = 0; column < 5; ++column) putchar(glyph[column] >> row & 1 ? '#' : '.');\n"
               "    putchar('\\n');\n"
               "  }\n"
               "}\n"
               "\n"
               "int main(void) {\n"
               "  show('C');\n"
               "  return 0;\n"
               "}\n");
  const std::string show = folder.Path() + "/show";
  // The paths are quoted for the shell, and -Werror makes any warning in the generated header fail
  // the compile.
  const std::string compile = std::string("'") + C_COMPILER + "' -std=c99 -Wall -Wextra -pedantic -Werror -o '" + show +
                              "' '" + folder.Path() + "/show.c'";
  ASSERT_EQ(std::system(compile.c_str()), 0) << compile;
  const ChildRun drawn = RunProgram(folder, show, {}, [] {});
  // The program's output must match the BDF rows of C given above.
  EXPECT_EQ(drawn.out, ".###.\n#...#\n#....\n#....\n#....\n#...#\n.###.\n.....\n");
}

// An X11-style 6x10 font (6 wide, 10 tall: --size 10x6) with a letter far
// above ASCII, as a sparse table of columns band after band that a C and a
// C++ program look up and draw band by band.
TEST(GlyphwrightCliProcess, AnyCellBecomesASparseTableBandAfterBandThatAProgramLooksUp) {
  TempFolder folder;
  const std::string font = folder.Write("six.bdf",
                                        "STARTFONT 2.1\n"
                                        "FONT -demo-six-medium-r-normal--10-100-75-75-c-60-iso10646-1\n"
                                        "SIZE 10 75 75\n"
                                        "FONTBOUNDINGBOX 6 10 0 -2\n"
                                        "STARTPROPERTIES 2\n"
                                        "FONT_ASCENT 8\n"
                                        "FONT_DESCENT 2\n"
                                        "ENDPROPERTIES\n"
                                        "CHARS 2\n"
                                        "STARTCHAR L\n"
                                        "ENCODING 76\n"
                                        "SWIDTH 600 0\n"
                                        "DWIDTH 6 0\n"
                                        "BBX 6 10 0 -2\n"
                                        "BITMAP\n"
                                        "80\n80\n80\n80\n80\n80\n80\n80\n80\nFC\n"
                                        "ENDCHAR\n"
                                        "STARTCHAR uni0416\n"
                                        "ENCODING 1046\n"
                                        "SWIDTH 600 0\n"
                                        "DWIDTH 6 0\n"
                                        "BBX 5 3 0 4\n"  // rows 1 to 3: its bottom 4 above the baseline
                                        "BITMAP\n"
                                        "A8\n70\nA8\n"
                                        "ENDCHAR\n"
                                        "ENDFONT\n");
  // --size 10x6 names 10 rows of 6 columns, the cell of the font's bounding box.
  const ChildRun sheet = RunChild(folder, {"bdf", "--size", "10x6", font});
  ASSERT_EQ(sheet.exitCode, 0) << sheet.err;
  const std::string sheetPath = folder.Write("six.txt", sheet.out);
  // With the pages layout, a glyph is 2 bands of 6 column bytes, since 10 rows need two 8-row
  // bands. With --sparse, only the codes present are stored, and six_index finds each one.
  const ChildRun table = RunChild(folder, {"font-export", "--size", "10x6", "--layout", "pages", "--sparse", "--type",
                                           "uint8_t", "--lf", sheetPath});
  ASSERT_EQ(table.exitCode, 0) << table.err;
  // The export must give no warning.
  EXPECT_EQ(table.err, "");
  folder.Write("six.h", table.out);
  folder.Write("draw.c",
               "#include <stdio.h>\n"
               "#include \"six.h\"\n"
               "\n"
               "/* A glyph is 2 bands of 6 column bytes, the top pixel of a band in bit 0. */\n"
               "static void draw(unsigned long code) {\n"
               "  long index = six_index(code);\n"
               "  int row, column;\n"
               "  printf(\"%lX %ld\\n\", code, index);\n"
               "  if (index < 0) return;\n"
               "  for (row = 0; row < 10; ++row) {\n"
               "    for (column = 0; column < 6; ++column)\n"
               "      putchar(six[index][row / 8 * 6 + column] >> row % 8 & 1 ? '#' : '.');\n"
               "    putchar('\\n');\n"
               "  }\n"
               "}\n"
               "\n"
               "int main(void) {\n"
               "  draw(0x416);\n"
               "  draw('M');\n"
               "  draw('L');\n"
               "  draw(0x10FFFF);\n"
               "  return six_COUNT == 2 ? 0 : 1;\n"
               "}\n");
  // Each lookup prints the code in hex and its index. L (0x4C) gets index 0 and 0x416 gets index
  // 1, in rising code order. M and 0x10FFFF are absent, so they give -1 and are not drawn.
  const std::string expected =
      "416 1\n......\n#.#.#.\n.###..\n#.#.#.\n......\n......\n......\n......\n......\n......\n"
      "4D -1\n"
      "4C 0\n#.....\n#.....\n#.....\n#.....\n#.....\n#.....\n#.....\n#.....\n#.....\n######\n"
      "10FFFF -1\n";
  // The same source must compile and draw the same way as C99 and as C++17. Both builds write the
  // same program file.
  for (const std::string standard : {"-std=c99", "-x c++ -std=c++17"}) {
    const std::string draw = folder.Path() + "/draw";
    const std::string compile = std::string("'") + C_COMPILER + "' " + standard +
                                " -Wall -Wextra -pedantic -Werror -o '" + draw + "' '" + folder.Path() + "/draw.c'";
    ASSERT_EQ(std::system(compile.c_str()), 0) << compile << "\n" << table.out;
    const ChildRun drawn = RunProgram(folder, draw, {}, [] {});
    EXPECT_EQ(drawn.exitCode, 0);
    EXPECT_EQ(drawn.out, expected) << standard;
  }
}

// A table compiles as C89 too, and the description of a backslash ends no
// comment in one that would take the next line with it.
TEST(GlyphwrightCliProcess, AFontTableCompilesAsC89WhateverItsLastGlyph) {
  TempFolder folder;
  std::string sheet;
  // Two glyphs, '[' and the quoted backslash: codes 0x5B and 0x5C, consecutive, so the table has
  // two entries. Each glyph inks only its top row.
  for (const char* code : {"'['", "'\\\\'"}) {
    sheet += std::string(code) + "\n#####\n";
    for (int row = 1; row < 8; ++row) sheet += ".....\n";
    sheet += "\n";
  }
  const std::string sheetPath = folder.Write("marks.txt", sheet);
  const ChildRun table =
      RunChild(folder, {"font-export", "--size", "8x5", "--type", "unsigned char", "--lf", sheetPath});
  ASSERT_EQ(table.exitCode, 0) << table.err;
  folder.Write("marks.h", table.out);
  folder.Write("count.c",
               "#include <stdio.h>\n"
               "#include \"marks.h\"\n"
               "int main(void) {\n"
               "  printf(\"%d %d\\n\", (int)(sizeof marks / sizeof marks[0]), marks[1][0]);\n"
               "  return 0;\n"
               "}\n");
  const std::string count = folder.Path() + "/count";
  // -std=c89 with -pedantic -Werror, so anything C89 lacks fails the compile.
  const std::string compile = std::string("'") + C_COMPILER + "' -std=c89 -Wall -Wextra -pedantic -Werror -o '" +
                              count + "' '" + folder.Path() + "/count.c'";
  ASSERT_EQ(std::system(compile.c_str()), 0) << table.out;
  // Two entries, and the backslash's first column byte is 1, since only its top pixel, bit 0, is
  // inked.
  EXPECT_EQ(RunProgram(folder, count, {}, [] {}).out, "2 1\n");
}

}  // namespace
}  // namespace glyphwright

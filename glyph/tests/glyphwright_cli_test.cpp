/*
 * Tests the glyphwright-cli command line end to end. RunCli runs it with arguments and standard
 * input and returns the exit code and both outputs. Other tests call RunGlyphwrightCli with their
 * own streams, with a cli::StreamIo that fakes files, or with FailingBuffer to make a read or
 * write fail. The cases cover glyph export and import, getopt_long-style options, usage and read
 * errors (status 64), help, version, the input size bound, write failures (74) and the font
 * commands. Glyph outcomes give statuses 1 and 2, malformed files 3, and bdf glyphs that cannot be
 * given 4.
 */
#include "glyphwright_cli.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>

#include "cli_test_support.h"
#include "font_test_support.h"
#include "version.h"

namespace glyphwright {
namespace {

using testing::TempFolder;

using testing::RunCli;

// The shared 8x5 example drawing as standard input, one newline-ended line per row.
const std::string kExampleDrawing = "#...#\n...##\n....#\n.#.##\n.#..#\n...##\n....#\n..###\n";
const std::string kWhiteDrawing = ".....\n.....\n.....\n.....\n.....\n.....\n.....\n.....\n";
// The line every usage error ends with.
const std::string kTryHelp = "Try 'glyphwright-cli --help'.\n";

TEST(GlyphwrightCli, ExportPrintsTheGlyphText) {
  const auto run = RunCli({"export", "--size", "8x5"}, kExampleDrawing);
  EXPECT_EQ(run.exitCode, 0);
  // Export prints the glyph text followed by a newline.
  EXPECT_EQ(run.out, "{ 0x01, 0x18, 0x80, 0xAA, 0xFF } \n");
  // CR LF line ends, and a last line without one.
  std::string windowsDrawing = "#.......\r\n";
  // Sixteen rows of 8 cells: row 0 is black at column 0, row 15 is black in columns 0 to 6 with no
  // line end, and the rest are white with CR LF. So column 0 is {0x01, 0x80} (rows 0 and 15),
  // columns 1 to 6 are {0x00, 0x80} (row 15 alone) and column 7 is white.
  for (int row = 1; row < 16; ++row) windowsDrawing += row == 15 ? "#######." : "........\r\n";
  EXPECT_EQ(RunCli({"export", "--size", "16x8"}, windowsDrawing).out,
            "{ {0x01, 0x80}, {0x00, 0x80}, {0x00, 0x80}, {0x00, 0x80}, {0x00, 0x80}, {0x00, 0x80}, {0x00, 0x80}, "
            "{0x00, 0x00} } \n");
  EXPECT_EQ(RunCli({"export", "--size", "8x5", "--layout", "rows"}, kExampleDrawing).out,
            "{ 0x11, 0x03, 0x01, 0x0B, 0x09, 0x03, 0x01, 0x07 } \n");
}

// Blank lines, including ones holding only blanks or a tab, may follow the eight rows.
TEST(GlyphwrightCli, BlankLinesAfterTheGridAreAccepted) {
  for (const std::string tail : {"\n", "\n\n", "\r\n", " \n\t\n"}) {
    const auto run = RunCli({"export", "--size", "8x5"}, kExampleDrawing + tail);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "{ 0x01, 0x18, 0x80, 0xAA, 0xFF } \n");
  }
}

// Import prints the grid on standard output whatever the outcome, with its message on the error
// output. "{ 0x01, 0x18" sets column 0's row 0 and column 1's rows 3 and 4 (0x08 + 0x10) before
// the text runs out, so the status is 1. A row byte of 0x20 names no cell and is refused.
TEST(GlyphwrightCli, ImportPrintsTheGridAlsoAfterAFailure) {
  const struct {
    std::vector<std::string> arguments;
    std::string input;
    int exitCode;
    std::string out;
    std::string err;
  } cases[] = {
      {{"import", "--size", "8x5"}, "{0x01,0x18,0x80,0xaa,0xff}", 0, kExampleDrawing, ""},
      {{"import", "--size", "8x5"},
       "{ 0x01, 0x18",
       1,
       "#....\n.....\n.....\n.#...\n.#...\n.....\n.....\n.....\n",
       "Incorrect input string\n"},
      {{"import", "--size", "8x5"},
       "{ 0x1G }",
       2,
       ".....\n.....\n.....\n.....\n#....\n.....\n.....\n.....\n",
       "'$G' is not a valid integer value.\n"},
      {{"import", "--size", "8x5"}, "", 1, kWhiteDrawing, "Incorrect input string\n"},
      {{"import", "--size", "8x5", "--layout", "rows"},
       "{ 0x11, 0x03, 0x01, 0x0B, 0x09, 0x03, 0x01, 0x07 }",
       0,
       kExampleDrawing,
       ""},
      {{"import", "--size", "8x5", "--layout=rows"}, "{ 0x20 }", 1, kWhiteDrawing, "Incorrect input string\n"},
  };
  for (const auto& c : cases) {
    const auto run = RunCli(c.arguments, c.input);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.input;
    EXPECT_EQ(run.out, c.out) << c.input;
    EXPECT_EQ(run.err, c.err) << c.input;
  }
}

// The grid file is the start grid. The text clears column 0 with 0x00 and then ends after "0x", so
// columns 1 to 4 keep the example's cells and the status is 1.
TEST(GlyphwrightCli, ImportStartsFromTheGivenGrid) {
  TempFolder folder;
  const std::string path = folder.Write("start-grid.txt", kExampleDrawing);
  const auto run = RunCli({"import", "--size", "8x5", "--grid", path}, "{ 0x00, 0x");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "....#\n...##\n....#\n.#.##\n.#..#\n...##\n....#\n..###\n");
}

// Every usage error exits 64, prints nothing on standard output, and writes the program name, the
// problem and the help hint to the error output. Control characters in arguments are shown as
// \xHH, so ESC becomes \x1B and the newline in --attribute becomes \x0A. "--l" is a prefix of both
// --layout and --lf, which makes it ambiguous.
TEST(GlyphwrightCli, UsageErrorsSayWhatIsWrongAndWhereHelpIs) {
  const struct {
    std::vector<std::string> arguments;
    std::string problem;
  } cases[] = {
      {{}, "expected a command: export, import, font-export, font-import or bdf"},
      {{"draw", "--size", "8x5"}, "unknown command 'draw'"},
      {{"export"}, "--size is required"},
      {{"export", "--size", "9x9"}, "unknown size 9x9 (8x5 or 16x8)"},
      {{"bdf", "--size", "-1x8"}, "unknown size -1x8 (ROWSxCOLUMNS, each from 1 to 64, e.g. 8x5 or 16x8)"},
      {{"font-import", "--size", "16x-0"}, "unknown size 16x-0 (ROWSxCOLUMNS, each from 1 to 64, e.g. 8x5 or 16x8)"},
      {{"font-export", "--size", "0x0"}, "unknown size 0x0 (ROWSxCOLUMNS, each from 1 to 64, e.g. 8x5 or 16x8)"},
      {{"export", "--size"}, "option '--size' requires an argument"},
      {{"export", "--size=8x5", "--bogus"}, "unrecognized option '--bogus'"},
      {{"export", "--size=8x5", "--bogus=1"}, "unrecognized option '--bogus'"},
      {{"export", "--size=8x5", "--l=rows"}, "option '--l' is ambiguous (--layout, --lf)"},
      {{"font-export", "--size=8x5", "--lf=yes"}, "option '--lf' doesn't allow an argument"},
      {{"export", "--size=8x5", "-q"}, "invalid option -- 'q'"},
      {{"export", "--size", "8x5", "a", "b"}, "too many arguments"},
      {{"export", "--size", "8x5", "--grid", "g"}, "--grid goes with import"},
      {{"bdf", "--size", "8x5", "--layout", "rows"}, "--layout goes with export, import, font-export and font-import"},
      {{"export", "--size", "8x5", "--clip"}, "--clip goes with bdf"},
      {{"font-import", "--size", "8x5", "--name", "f"}, "--name goes with font-export"},
      {{"export", "--size", "16x8", "--layout", "rows"}, "--layout rows goes with --size 8x5"},
      {{"export", "--size", "8x5", "--layout", "diagonal"}, "unknown layout 'diagonal' (columns or rows)"},
      {{"font-export", "--size", "8x5", "--name", "2fonts"}, "--name '2fonts' is not a C identifier"},
      {{"font-export", "--size", "8x5", "--type", "char*"}, "--type 'char*' is not a C type name"},
      {{"font-export", "--size", "8x5", "--type", "unsigned  char"}, "--type 'unsigned  char' is not a C type name"},
      {{"font-export", "--size", "8x5", "--attribute", "A\nB"}, "--attribute 'A\\x0AB' is not printable ASCII text"},
      {{"font-import", "--size", "8x5", "--first", "0x110000"}, "--first '0x110000' is not a character code"},
      {{"bdf", "--size", "8x5", "--range", "0x7E-0x20"},
       "--range '0x7E-0x20' is not FIRST-LAST, for example 0x20-0x7E"},
      {{"\x1b[2Jexport", "--size", "8x5"}, "unknown command '\\x1B[2Jexport'"},
  };
  for (const auto& c : cases) {
    const auto run = RunCli(c.arguments);
    EXPECT_EQ(run.exitCode, 64) << c.problem;
    EXPECT_EQ(run.err, "glyphwright-cli: " + c.problem + "\n" + kTryHelp);
    EXPECT_EQ(run.out, "");
  }
}

// Each form must give the same text. The value may follow "=" or stand apart, and options may come
// before the command or after the file. The unique prefix "--si" is accepted, a later --size
// overrides an earlier one, and "--" ends the options.
TEST(GlyphwrightCli, OptionsInTheGetoptLongManner) {
  TempFolder folder;
  const std::string grid = folder.Write("grid.txt", kExampleDrawing);
  const std::string text = "{ 0x01, 0x18, 0x80, 0xAA, 0xFF } \n";
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"export", "--size=8x5", grid},
           {"--size", "8x5", "export", grid},
           {"export", grid, "--size", "8x5"},
           {"export", "--si=8x5", grid},
           {"export", "--size=16x8", "--size=8x5", grid},
           {"export", "--size", "8x5", "--", grid},
       }) {
    const auto run = RunCli(arguments);
    // arguments[1] is enough to tell the cases apart in a failure message.
    EXPECT_EQ(run.exitCode, 0) << arguments[1] << run.err;
    EXPECT_EQ(run.out, text) << arguments[1];
  }
  // After "--" even an option's name is a file.
  EXPECT_EQ(RunCli({"export", "--size=8x5", "--", "--help"}).err,
            "glyphwright-cli: cannot read --help: No such file or directory\n");
}

// Each exit status is looked for as a newline, two blanks and the number, so the help text must
// start each status on its own line in that form.
TEST(GlyphwrightCli, HelpListsEveryCommandOptionAndExitStatus) {
  const auto run = RunCli({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  for (const std::string word : {"export",
                                 "import",
                                 "font-export",
                                 "font-import",
                                 "bdf",
                                 "--size 8x5|16x8",
                                 "--layout columns|rows",
                                 "--grid START",
                                 "--name NAME",
                                 "--type TYPE",
                                 "--attribute TEXT",
                                 "--lf",
                                 "--first CODE",
                                 "--range FIRST-LAST",
                                 "--clip",
                                 "-h, --help",
                                 "--version",
                                 "64 MiB",
                                 "\n  0 ",
                                 "\n  1 ",
                                 "\n  2 ",
                                 "\n  3 ",
                                 "\n  4 ",
                                 "\n  64 ",
                                 "\n  74 "}) {
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
  }
  EXPECT_EQ(RunCli({"-h"}).out, run.out);
  // A bad option wins over -h: the status is the usage error's 64, not help's 0.
  EXPECT_EQ(RunCli({"import", "--bogus-free", "-h"}).exitCode, 64);
  // Help prints the same text whatever command comes with it.
  EXPECT_EQ(RunCli({"import", "-h"}).out, run.out);
}

TEST(GlyphwrightCli, VersionNamesTheProgram) {
  const auto run = RunCli({"--version"});
  EXPECT_EQ(run.exitCode, 0);
  // The version line is the program name followed by the version macro from version.h.
  EXPECT_EQ(run.out, std::string("glyphwright-cli ") + STRIXEL_VERSION + "\n");
}

// Grid and file problems also exit 64 with nothing on standard output. A row after a blank line
// counts as a ninth row. With --grid "-" the start grid comes from standard input, and its errors
// say "start grid". Unreadable files are reported with the system's error text.
TEST(GlyphwrightCli, GridProblemsAndUnreadableInput) {
  TempFolder folder;
  const struct {
    std::vector<std::string> arguments;
    std::string input;
    std::string message;
  } cases[] = {
      {{"export", "--size", "8x5"}, "#####\n", "grid: 1 rows, not 8"},
      {{"export", "--size", "8x5"}, kExampleDrawing + ".....\n", "grid: more than 8 rows"},
      {{"export", "--size", "8x5"}, kExampleDrawing + "\n.....\n", "grid: more than 8 rows"},
      {{"export", "--size", "8x5"}, "####\n", "grid: row 1 has 4 cells, not 5"},
      {{"export", "--size", "8x5"}, "#x###\n", "grid: row 1 holds 'x', not '#' or '.'"},
      {{"import", "--size", "8x5", "--grid", "-"}, "#\x1B###\n", "start grid: row 1 holds '\\x1B', not '#' or '.'"},
      {{"export", "--size", "8x5", "/no/such/file"}, "", "cannot read /no/such/file: No such file or directory"},
      {{"import", "--size", "8x5", "--grid", "/no/such/grid"},
       "",
       "cannot read /no/such/grid: No such file or directory"},
      {{"export", "--size", "8x5", folder.Path()}, "", "cannot read " + folder.Path() + ": Is a directory"},
      {{"import", "--size", "8x5", "--grid", folder.Path(), "t.txt"},
       "",
       "cannot read " + folder.Path() + ": Is a directory"},
      {{"font-export", "--size", "8x5", "/no/\x07such"}, "", "cannot read /no/\\x07such: No such file or directory"},
  };
  for (const auto& c : cases) {
    const auto run = RunCli(c.arguments, c.input);
    EXPECT_EQ(run.exitCode, 64) << c.message;
    EXPECT_EQ(run.err, "glyphwright-cli: " + c.message + "\n");
    EXPECT_EQ(run.out, "");
  }
}

// A bad digit is quoted in the message with control bytes, DEL and bytes from 0x80 up escaped as
// \xHH, while a printable '~' stays as it is. Every case exits 2.
TEST(GlyphwrightCli, GlyphMessagesShowControlBytesEscaped) {
  const struct {
    std::string input;
    std::string message;
  } cases[] = {
      {std::string("{ 0x\x1B[31m }"), "'$\\x1B' is not a valid integer value."},
      {std::string("{ 0x\0 }", 7), "'$\\x00' is not a valid integer value."},
      {"{ 0x\xFF }", "'$\\xFF' is not a valid integer value."},
      {"{ 0x\x7F }", "'$\\x7F' is not a valid integer value."},
      {"{ 0x~ }", "'$~' is not a valid integer value."},
  };
  for (const auto& c : cases) {
    const auto run = RunCli({"import", "--size", "8x5"}, c.input);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, c.message + "\n");
  }
}

// A stream buffer whose reads or writes fail, as a broken disk, a full one
// or a closed pipe makes them. An errno of 0 fails without an exception.
class FailingBuffer : public std::streambuf {
 public:
  // With a nonzero error every read or write throws; with zero they only report end of file.
  explicit FailingBuffer(int error) : error_(error) {}

 protected:
  int_type underflow() override { return Fail(); }
  int_type overflow(int_type) override { return Fail(); }
  // Returning 0 tells the stream that nothing was written, so a write fails quietly when error_ is
  // 0. With an error, Fail throws first.
  std::streamsize xsputn(const char*, std::streamsize) override { return Fail() == traits_type::eof() ? 0 : 1; }

 private:
  int_type Fail() {
    // The errno goes in as a generic_category error code, so the message printed is that error's
    // standard text, such as "Input/output error" for EIO.
    if (error_ != 0) throw std::ios_base::failure("injected", std::error_code(error_, std::generic_category()));
    return traits_type::eof();
  }
  int error_;
};

// A read that throws on standard input ends with status 64 and the error's text.
TEST(GlyphwrightCli, AStandardInputThatFailsIsReported) {
  FailingBuffer broken(EIO);
  std::istream in(&broken);
  std::ostringstream out, err;
  EXPECT_EQ(RunGlyphwrightCli({"import", "--size", "8x5"}, in, out, err), 64);
  EXPECT_EQ(err.str(), "glyphwright-cli: cannot read standard input: Input/output error\n");
  EXPECT_EQ(out.str(), "");
}

// A failing standard output ends with status 74. The glyph text's own message comes first on the
// error output, then the write error with its system text. A failure without an error code is
// reported as an input/output error, and a closed pipe (EPIPE) leaves the error output empty.
TEST(GlyphwrightCli, WriteErrorsEndWithTheirOwnStatus) {
  const struct {
    int error;
    std::string message;  // after the glyph outcome's
  } cases[] = {
      {ENOSPC, "glyphwright-cli: cannot write standard output: No space left on device\n"},
      {EBADF, "glyphwright-cli: cannot write standard output: Bad file descriptor\n"},
      {0, "glyphwright-cli: cannot write standard output: Input/output error\n"},
      // The reader has gone: a quiet end.
      {EPIPE, ""},
  };
  for (const auto& c : cases) {
    FailingBuffer full(c.error);
    std::istringstream in("{ 0x1G }");
    std::ostream out(&full);
    std::ostringstream err;
    EXPECT_EQ(RunGlyphwrightCli({"import", "--size", "8x5"}, in, out, err), 74) << c.message;
    // Only the closed-pipe case lacks the '$G' conversion message.
    const std::string glyphMessage = c.error == EPIPE ? "" : "'$G' is not a valid integer value.\n";
    EXPECT_EQ(err.str(), glyphMessage + c.message);
  }
}

// resize_file makes one file of exactly kMostInputBytes and one a byte larger. The larger is
// refused with status 64. The one at the bound is read, and since it holds only zero bytes it
// fails as incorrect glyph text with status 1.
TEST(GlyphwrightCli, InputAboveTheLimitIsRefused) {
  TempFolder folder;
  const std::string largest = folder.Path() + "/largest.txt";
  const std::string tooLarge = folder.Path() + "/too-large.txt";
  std::filesystem::resize_file(folder.Write("largest.txt", ""), kMostInputBytes);
  std::filesystem::resize_file(folder.Write("too-large.txt", ""), kMostInputBytes + 1);
  const auto refused = RunCli({"import", "--size", "8x5", tooLarge});
  EXPECT_EQ(refused.exitCode, 64);
  EXPECT_EQ(refused.err,
            "glyphwright-cli: cannot read " + tooLarge + ": it holds more than 64 MiB, the most any input may hold\n");
  // The largest input is read, and found to be no glyph text.
  EXPECT_EQ(RunCli({"import", "--size", "8x5", largest}).exitCode, 1);

  // Eleven characters against a bound of 10 are refused, while ten are read whole.
  std::istringstream eleven("01234567890");
  std::ostringstream unused;
  cli::StreamIo io(eleven, unused, unused);
  EXPECT_EQ(io.ReadStandardInput(10).reason, "it holds more than 10 bytes, the most any input may hold");
  std::istringstream ten("0123456789");
  cli::StreamIo tenIo(ten, unused, unused);
  EXPECT_EQ(tenIo.ReadStandardInput(10).text, "0123456789");
  // A faked file is held to the same bound.
  tenIo.FakeFile("eleven.txt", "01234567890");
  const cli::InputRead faked = tenIo.ReadFile("eleven.txt", 10);
  EXPECT_TRUE(faked.tooLarge);
  EXPECT_EQ(faked.reason, "it holds more than 10 bytes, the most any input may hold");
  // Raising the bound to 11 lets the same faked file be read.
  EXPECT_EQ(tenIo.ReadFile("eleven.txt", 11).text, "01234567890");
}

// The fixture sheet of two glyphs with a gap between them.
const std::string kSheet =
    testing::Lines({"'0'", "#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#####", ".....", "", "'2'", "#####",
                    "....#", "....#", "#####", "#....", "#....", "#####", "....."});
// The table font-export makes from kSheet, one byte per column as in the glyph text. The missing
// '1' is written as five zero bytes. For '0', column 0 (rows 0 to 6) is 0x7F and column 1 (rows 0
// and 6) is 0x41. No comma follows the last entry.
const std::string kTable =
    "#include <stdint.h>\n"
    "#define digits_FIRST 0x30\n"
    "#define digits_COUNT 3\n"
    "static const uint8_t digits [3][5] PROGMEM = {\n"
    "  { 0x7F, 0x41, 0x41, 0x41, 0x7F }, /* 0x30 '0' */\n"
    "  { 0x00, 0x00, 0x00, 0x00, 0x00 }, /* 0x31 '1' */\n"
    "  { 0x79, 0x49, 0x49, 0x49, 0x4F }  /* 0x32 '2' */\n"
    "};\n";

// Named files are read through the command line's inputs: files faked in
// memory, which the system does not have, are read, and one that cannot be
// read is reported as the system's would be.
TEST(GlyphwrightCli, NamedFilesAreReadThroughItsInputs) {
  // The sheet as read from standard input, but for the source it names.
  std::string sheetOfFontTxt = RunCli({"font-export", "--format", "sheet"}, kSheet).out;
  // The expected sheet for font.txt is the one made from standard input, with its source line
  // changed to name the file.
  const std::string sourceLine = "source standard input\n";
  ASSERT_NE(sheetOfFontTxt.find(sourceLine), std::string::npos);
  sheetOfFontTxt.replace(sheetOfFontTxt.find(sourceLine), sourceLine.size(), "source font.txt\n");
  const struct {
    std::vector<std::string_view> arguments;
    int exitCode;
    std::string out;
    std::string err;
  } cases[] = {
      {{"export", "--size", "8x5", "glyph.txt"}, 0, "{ 0x01, 0x18, 0x80, 0xAA, 0xFF } \n", ""},
      {{"font-export", "--format", "sheet", "font.txt"}, 0, sheetOfFontTxt, ""},
      {{"export", "--size", "8x5", "locked.txt"},
       64,
       "",
       "glyphwright-cli: cannot read locked.txt: Permission denied\n"},
      {{"font-export", "--format", "sheet", "locked.txt"},
       64,
       "",
       "glyphwright-cli: cannot read locked.txt: Permission denied\n"},
  };
  // Each case gets a fresh StreamIo with the same faked files, so one case's output cannot reach
  // another. locked.txt fails as if the system refused it with EACCES.
  for (const auto& c : cases) {
    std::istringstream in;
    std::ostringstream out, err;
    cli::StreamIo io(in, out, err);
    io.FakeFile("glyph.txt", kExampleDrawing);
    io.FakeFile("font.txt", kSheet);
    io.FakeUnreadableFile("locked.txt", EACCES);
    EXPECT_EQ(RunGlyphwrightCli(c.arguments, io), c.exitCode) << c.arguments[0] << " " << c.arguments.back();
    EXPECT_EQ(out.str(), c.out) << c.arguments[0] << " " << c.arguments.back();
    EXPECT_EQ(err.str(), c.err) << c.arguments[0] << " " << c.arguments.back();
  }
}

TEST(GlyphwrightCli, FontExportWritesTheTable) {
  TempFolder folder;
  const auto run = RunCli(
      {"font-export", "--size", "8x5", "--name", "digits", "--type", "uint8_t", "--attribute", "PROGMEM", "--lf"},
      kSheet);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, kTable);
  const struct {
    std::string fileName;
    std::string tableName;
  } names[] = {{"digits.txt", "digits"}, {"my-font 2.sheet", "my_font_2"}, {"7seg", "_7seg"}, {".txt", "_txt"}};
  for (const auto& name : names) {
    const auto named = RunCli({"font-export", "--size", "8x5", folder.Write(name.fileName, kSheet)});
    // Table names come from the file name: the extension is dropped, characters that cannot be in
    // an identifier become '_', and a leading digit gets a '_' before it, while ".txt" gives
    // "_txt". The compared prefix ends at the first blank after "#define ".
    EXPECT_EQ(named.out.substr(0, named.out.find(' ', 8)), "#define " + name.tableName + "_FIRST");
  }
  // Standard input has no file name, so the table is named "font".
  EXPECT_EQ(RunCli({"font-export", "--size", "8x5"}, kSheet).out.substr(0, 18), "#define font_FIRST");
}

// The all-zero glyph '1' comes back as eight white rows, and --first 'a' makes the first header
// 'a'.
TEST(GlyphwrightCli, FontImportWritesTheSheet) {
  const auto run = RunCli({"font-import", "--size", "8x5"}, kTable);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, testing::Lines({"'0'", "#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#####", ".....", "",
                                     "'1'", ".....", ".....", ".....", ".....", ".....", ".....", ".....", ".....", "",
                                     "'2'", "#####", "....#", "....#", "#####", "#....", "#....", "#####", "....."}));
  EXPECT_EQ(RunCli({"font-import", "--size", "8x5", "--first", "'a'"}, kTable).out.substr(0, 4), "'a'\n");
}

// A BDF font of two glyphs: a bar one column wide and eight rows tall at column offset 2, and a
// glyph six columns wide that cannot fit in five.
const std::string kFont = testing::Lines({"STARTFONT 2.1",
                                          "FONTBOUNDINGBOX 5 8 0 -1",
                                          "STARTPROPERTIES 1",
                                          "FONT_ASCENT 7",
                                          "ENDPROPERTIES",
                                          "CHARS 2",
                                          "STARTCHAR bar",
                                          "ENCODING 124",
                                          "BBX 1 8 2 -1",
                                          "BITMAP",
                                          "80",
                                          "80",
                                          "80",
                                          "80",
                                          "80",
                                          "80",
                                          "80",
                                          "80",
                                          "ENDCHAR",
                                          "STARTCHAR wide",
                                          "ENCODING 9608",
                                          "BBX 6 1 0 0",
                                          "BITMAP",
                                          "FC",
                                          "ENDCHAR",
                                          "ENDFONT"});

// --range picks the bar alone, which lands as "..#.." in all eight rows. Without --clip the wide
// glyph makes the command fail with status 4 and be named. With --clip it is cut to five cells on
// row 6 and reported. A range holding no glyph also fails with status 4.
TEST(GlyphwrightCli, BdfWritesTheSheetAndReportsWhatDoesNotFit) {
  const std::string bar =
      testing::Lines({"'|'", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."});
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string out;
    std::string err;
  } cases[] = {
      {{"bdf", "--size", "8x5", "--range", "'|'-'|'"}, 0, bar, ""},
      {{"bdf", "--size", "8x5"},
       4,
       "",
       "glyphwright-cli: standard input: 1 glyph does not fit the 8x5 cell: 0x2588 (--clip cuts them to fit)\n"},
      {{"bdf", "--size", "8x5", "--clip"},
       0,
       bar + testing::Lines({"", "0x2588", ".....", ".....", ".....", ".....", ".....", ".....", "#####", "....."}),
       "glyphwright-cli: standard input: 1 glyph was cut to fit the 8x5 cell: 0x2588\n"},
      {{"bdf", "--size", "8x5", "--range", "0x30-0x39"},
       4,
       "",
       "glyphwright-cli: standard input: the font holds no glyph with a code from 0x30 to 0x39\n"},
  };
  for (const auto& c : cases) {
    const auto run = RunCli(c.arguments, kFont);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

// Malformed input exits 3, and the message names the file (or "standard input") and the line; the
// font-import case adds a column. A 5-byte table is refused at 16x8, where each glyph needs 16
// bytes.
TEST(GlyphwrightCli, MalformedInputNamesTheFileAndLine) {
  TempFolder folder;
  // Row 3 of this sheet holds an ESC byte, which the message shows as \x1B.
  const std::string sheet = folder.Write("digits.txt", "'0'\n#####\n#..\x1B#\n");
  const struct {
    std::vector<std::string> arguments;
    std::string input;
    std::string err;
  } cases[] = {
      {{"font-export", "--size", "8x5", sheet},
       "",
       "glyphwright-cli: " + sheet + ": line 3: row holds '\\x1B', not '#' or '.'\n"},
      {{"font-import", "--size", "16x8"},
       kTable,
       "glyphwright-cli: standard input: line 5, column 34: glyph 0 (0x30 '0') has 5 bytes, not 16\n"},
      {{"bdf", "--size", "8x5"},
       "STARTFONT 2.1\nENDFONT\n",
       "glyphwright-cli: standard input: line 2: "
       "the font gives neither FONT_ASCENT nor "
       "FONTBOUNDINGBOX, so no baseline\n"},
  };
  for (const auto& c : cases) {
    const auto run = RunCli(c.arguments, c.input);
    EXPECT_EQ(run.exitCode, 3) << c.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace glyphwright

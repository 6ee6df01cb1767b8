/*
 * Runs the strixel-cli program as a child process and checks its exit codes, its messages and the
 * text it writes. Each failure writes a headline and then a line of the path and the reason to
 * standard error, and the tests fix a code for each outcome: 0 done, 1 a source not read, 2 not
 * black and white, 3 a height not in bands of 8, 4 the destination, 5 out of date, 6 an unreadable
 * text and 64 wrong usage. RunCli gives the exit code and both streams apart; RunProgram runs a
 * shell command, so redirections such as 2>&1 or >/dev/full decide what it captures. Temporary
 * folders hold the pictures, drawn with MakeBmp or written as PGM text.
 */
#include "strixel_cli.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "bmp_builder.h"
#include "child_process.h"
#include "cli_run.h"
#include "progress_line.h"
#include "temp_folder.h"
#include "version.h"

namespace strixel {
namespace {

using testing::BlankDrawing;
using testing::MakeBmp;
using testing::Quoted;
using testing::ReadText;
using testing::RunCli;
using testing::RunProgram;
using testing::TempFolder;

// The built program's path, for runs through the shell that need pipes or redirections.
const std::string kCli = STRIXEL_CLI_PATH;

TEST(StrixelCli, EachOutcomeHasItsExitCodeMessageAndReason) {
  TempFolder folder;
  // A 2 x 8 blank bitmap: one band, so two bytes, both 0x00.
  const std::string good = folder.Write("logo.bmp", MakeBmp(BlankDrawing(2, 8)));
  const std::string tall = folder.Write("tall.bmp", MakeBmp(BlankDrawing(2, 12)));
  // 24 bits per pixel and no palette: a bitmap, but not of one bit, so exit 2.
  testing::BmpFields deep;
  deep.bitCount = 24;
  deep.palette.clear();
  const std::string colour = folder.Write("colour.bmp", MakeBmp(BlankDrawing(2, 8), deep));
  // A colour count of 1000 makes the colour table longer than the file.
  testing::BmpFields longTable;
  longTable.coloursUsed = 1000;
  const std::string cut = folder.Write("cut.bmp", MakeBmp(BlankDrawing(2, 8), longTable));
  // Bitmap bytes under a .png name are refused by name when no intake option is given, and the
  // reason ends with the hint of such options.
  const std::string png = folder.Write("logo.png", MakeBmp(BlankDrawing(2, 8)));
  const std::string hint =
      "; if it is a PNG, GIF, JPEG, PNM or BMP picture, add --threshold auto or --dither floyd-steinberg to convert it";
  // A folder with a bitmap's name, refused as "Is a directory".
  std::filesystem::create_directory(folder.Path("folder.bmp"));
  const struct {
    const char* label;
    std::vector<std::string> arguments;
    int exitCode;
    std::string err;
  } cases[] = {
      {"converted", {good, folder.Path("logo.h")}, 0, "Converted\n"},
      {"missing source",
       {folder.Path("none.bmp"), folder.Path("a.h")},
       1,
       "Invalid input file name or file is not valid bitmap\n" + folder.Path("none.bmp") +
           ": No such file or directory\n"},
      {"broken table",
       {cut, folder.Path("a.h")},
       1,
       "Invalid input file name or file is not valid bitmap\n" + cut +
           ": the colour table runs past the end of the file\n"},
      {"another kind of picture",
       {png, folder.Path("a.h")},
       1,
       "Invalid input file name or file is not valid bitmap\n" + png +
           ": the name does not end in .bmp, .ico, .wmf or .emf" + hint + "\n"},
      {"not one bit",
       {colour, folder.Path("a.h")},
       2,
       "This is not black and white bitmap\n" + colour + ": a bitmap of 24 bits per pixel" + hint + "\n"},
      {"height",
       {tall, folder.Path("a.h")},
       3,
       "The bitmap height (12) is not divisile by 8\n" + tall +
           ": add --pad to fill the last band with background rows, or use --layout rows\n"},
      {"a folder",
       {folder.Path("folder.bmp"), folder.Path("a.h")},
       1,
       "Invalid input file name or file is not valid bitmap\n" + folder.Path("folder.bmp") + ": Is a directory\n"},
      {"an empty file, which no option helps",
       {folder.Write("empty.bmp", std::string()), folder.Path("a.h")},
       2,
       "This is not black and white bitmap\n" + folder.Path("empty.bmp") + ": an empty file\n"},
      {"destination folder missing",
       {good, folder.Path("missing/a.h")},
       4,
       "Destignation file create error\n" + folder.Path("missing/a.h") + ": No such file or directory\n"},
  };
  // Every run must leave standard output empty; the second line of a failure is the path, a colon
  // and the reason.
  for (const auto& c : cases) {
    const auto run = RunCli(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.label;
    EXPECT_EQ(run.err, c.err) << c.label;
    EXPECT_EQ(run.out, "") << c.label;
  }
  // Only the first case writes logo.h: the array is named after it, the line ends in CRLF, and the
  // 2 columns of one band give 0x00,0x00.
  EXPECT_EQ(ReadText(folder.Path("logo.h")), "static const char logo [] = { 0x00,0x00 };\r\n");
}

TEST(StrixelCli, ASourceLockedByAnotherProgramSaysSo) {
  TempFolder folder;
  const std::string source = folder.Write("p.bmp", MakeBmp(BlankDrawing(2, 8)));
  // The test holds an exclusive flock on the source while the program runs and closes it only
  // after, so the run finds the file locked and exits 1.
  const int holder = open(source.c_str(), O_RDONLY);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  const auto run = RunCli({source, folder.Path("p.h")});
  close(holder);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "Invalid input file name or file is not valid bitmap\n" + source +
                         ": the file is locked by another program\n");
}

TEST(StrixelCli, TheArrayIsNamedAfterTheDestinationOrTheSource) {
  TempFolder folder;
  const std::string source = folder.Write("p.bmp", MakeBmp(BlankDrawing(1, 16)));
  // --2d on 1 x 16 gives two bands of one column, declared [2][1], and --name overrides the
  // destination's name.
  EXPECT_EQ(RunCli({"--2d", "--name", "glyphs", source, folder.Path("out.file.h")}).err, "Converted\n");
  EXPECT_EQ(ReadText(folder.Path("out.file.h")), "static const char glyphs [2][1] = { {0x00},\r\n  {0x00} };\r\n");
  // Not a C identifier: a warning, and the conversion runs as the window's would.
  const auto unnamed = RunCli({source, "--name=", folder.Path("out.file.h")});
  EXPECT_EQ(unnamed.err, "strixel-cli: warning: the array name '' is not a C identifier\nConverted\n");
  // Without --2d each band goes on its own line: 0x00, a CRLF and two spaces, then 0x00.
  EXPECT_EQ(ReadText(folder.Path("out.file.h")), "static const char  [] = { 0x00,\r\n  0x00 };\r\n");
  // "int" has the form of an identifier but is a keyword, so it gets a warning of its own and the
  // conversion still runs.
  EXPECT_EQ(RunCli({"--name", "int", source, folder.Path("k.h")}).err,
            "strixel-cli: warning: the array name 'int' is a C keyword\nConverted\n");
  // A name taken from a file name is made a C identifier, as a name the
  // user did not write must not break the header.
  const struct {
    std::string destination;
    std::string arrayName;
  } derived[] = {
      {"out.file.h", "out_file"}, {"-dashed.h", "_dashed"}, {"my-logo.h", "my_logo"}, {"2x.h", "_2x"},
      {"int.h", "_int"},          {"a\nb.h", "a_b"},
  };
  // "--" ends the options, so "-dashed.h" is read as a file; derived names drop ".h", turn '.',
  // '-' and a newline into '_', and put '_' before a leading digit or a keyword.
  for (const auto& c : derived) {
    const auto run = RunCli({"--", source, folder.Path(c.destination)});
    EXPECT_EQ(run.err, "Converted\n") << c.destination;
    EXPECT_EQ(ReadText(folder.Path(c.destination)),
              "static const char " + c.arrayName + " [] = { 0x00,\r\n  0x00 };\r\n");
  }

  // To standard output the name comes from the source, or is "picture" for
  // standard input.
  EXPECT_EQ(RunProgram(kCli + " " + Quoted(source) + " - 2>/dev/null").output,
            "static const char p [] = { 0x00,\r\n  0x00 };\r\n");
  // cat pipes the source into "-", so no file name is at hand and the array is called "picture".
  const auto piped = RunProgram("cat " + Quoted(source) + " | " + kCli + " - - 2>/dev/null");
  EXPECT_EQ(piped.exitCode, 0);
  EXPECT_EQ(piped.output, "static const char picture [] = { 0x00,\r\n  0x00 };\r\n");
  // Read from standard input but written to in.h, the array takes the destination's name "in";
  // 2>&1 brings the success message into the captured output.
  EXPECT_EQ(RunProgram(kCli + " - " + Quoted(folder.Path("in.h")) + " 2>&1 < " + Quoted(source)).output, "Converted\n");
  EXPECT_EQ(ReadText(folder.Path("in.h")), "static const char in [] = { 0x00,\r\n  0x00 };\r\n");
}

TEST(StrixelCli, WrongUsageNamesTheProblemAndPointsToTheHelp) {
  const struct {
    std::vector<std::string> arguments;
    std::string problem;
  } cases[] = {
      {{}, "missing file operand"},
      {{"only.bmp"}, "missing file operand"},
      {{"a.bmp", "b.h", "c"}, "too many file operands"},
      {{"--name"}, "option '--name' requires an argument"},
      {{"--bogus", "a.bmp", "b.h"}, "unrecognized option '--bogus'"},
      {{"-x", "a.bmp", "b.h"}, "invalid option -- 'x'"},
      {{"--2d=yes", "a.bmp", "b.h"}, "option '--2d' doesn't allow an argument"},
      {{"--help=x"}, "option '--help' doesn't allow an argument"},
      {{"--t", "128", "a.png", "b.h"}, "option '--t' is ambiguous (--table, --threshold, --tiles, --trim, --type)"},
      {{"--frame", "99999999999", "a.gif", "b.h"},
       "--frame takes a whole number from 0 to 2147483647, not '99999999999'"},
      {{"--type=", "a.bmp", "b.h"}, "--type '' is not a C type name"},
      {{"--type", "char;", "a.bmp", "b.h"}, "--type 'char;' is not a C type name"},
      {{"--attribute", "PROGMEM\x1b", "a.bmp", "b.h"}, "--attribute 'PROGMEM\\x1B' is not printable ASCII text"},
      {{"--check", "-", "-"}, "standard input can stand for one of the two files only"},
      {{"--layout", "diagonal", "a.bmp", "b.h"}, "--layout takes columns or rows, not 'diagonal'"},
      {{"--layout=rows", "--column-order", "a.bmp", "b.h"}, "--column-order goes with the columns layout"},
      {{"--threshold", "256", "a.png", "b.h"}, "--threshold takes a number from 0 to 255 or auto, not '256'"},
      {{"--threshold=9", "--dither=atkinson", "a.png", "b.h"}, "--threshold and --dither exclude each other"},
      {{"--dither", "random", "a.png", "b.h"},
       "--dither takes floyd-steinberg, atkinson, bayer4 or bayer8, not 'random'"},
      {{"--background", "fff", "a.png", "b.h"}, "--background takes six hexadecimal digits RRGGBB, not 'fff'"},
      {{"--fit", "128x0", "a.png", "b.h"}, "--fit takes WIDTHxHEIGHT, each from 1 to 65535, not '128x0'"},
      {{"--crop", "8x8+1", "a.png", "b.h"},
       "--crop takes WIDTHxHEIGHT+LEFT+TOP, the width and height from 1, not '8x8+1'"},
      {{"--crop", "0x8+0+0", "a.png", "b.h"},
       "--crop takes WIDTHxHEIGHT+LEFT+TOP, the width and height from 1, not '0x8+0+0'"},
      {{"--crop", "8x8+-1+0", "a.png", "b.h"},
       "--crop takes WIDTHxHEIGHT+LEFT+TOP, the width and height from 1, not '8x8+-1+0'"},
      {{"--rotate", "45", "a.png", "b.h"}, "--rotate takes 90, 180 or 270, not '45'"},
      {{"--flip", "x", "a.png", "b.h"}, "--flip takes h or v, not 'x'"},
      {{"--levels", "200,100", "a.png", "b.h"},
       "--levels takes BLACK,WHITE from 0 to 255, BLACK below WHITE, not '200,100'"},
      {{"--levels", "0,256", "a.png", "b.h"},
       "--levels takes BLACK,WHITE from 0 to 255, BLACK below WHITE, not '0,256'"},
      {{"--levels", "10", "a.png", "b.h"}, "--levels takes BLACK,WHITE from 0 to 255, BLACK below WHITE, not '10'"},
      {{"--gamma", "0.05", "a.png", "b.h"}, "--gamma takes a number from 0.1 to 10, not '0.05'"},
      {{"--gamma", "11", "a.png", "b.h"}, "--gamma takes a number from 0.1 to 10, not '11'"},
      {{"--gamma", "nan", "a.png", "b.h"}, "--gamma takes a number from 0.1 to 10, not 'nan'"},
      {{"--decode", "--negate", "a.h", "b.bmp"}, "--decode takes only --width, --name and the byte form options"},
      {{"--compress", "zip", "a.bmp", "b.h"}, "--compress takes rle, not 'zip'"},
      {{"--profile", "xbm", "--compress", "rle", "a.bmp", "b.h"},
       "--compress does not go with the xbm profile, whose readers take the bytes as they are"},
      {{"--detect", "--compress", "rle", "a.bmp", "b.h"}, "--detect reads no coded bytes"},
      {{"--preview=colour", "a.bmp", "b.h"}, "--preview takes blocks or ascii, not 'colour'"},
      {{"--width", "8", "a.bmp", "b.h"}, "--width goes with --decode"},
      {{"--check", "--detect", "a.bmp", "b.h"}, "--check, --detect and --decode exclude each other"},
      {{"--decode", "--type", "uint8_t", "a.h", "b.bmp"},
       "--decode takes only --width, --name and the byte form options"},
      {{"--detect", "--msb-first", "a.bmp", "b.h"}, "--detect tries every byte form itself"},
      {{"--detect", "--sizes", "a.bmp", "b.h"}, "--detect writes no declaration"},
      {{"--name", "\x1b[2J", "a.bmp"}, "--name '\\x1B[2J' holds a control character"},
      {{"--name", "x [] = {0};\n#include \"/etc/passwd\"\nstatic char y", "a.bmp", "b.h"},
       "--name 'x [] = {0};\\x0A#include \"/etc/passwd\"\\x0Astatic char y' holds a control character"},
      {{"--\x1b[2J"}, "unrecognized option '--\\x1B[2J'"},
  };
  // Every usage error exits 64 with the program's name, the problem and a pointer to --help on
  // standard error, and nothing on standard output; control characters in what was given are shown
  // as \x escapes, ESC as \x1B and a newline as \x0A, and --frame stops at 2147483647.
  for (const auto& c : cases) {
    const auto run = RunCli(c.arguments);
    EXPECT_EQ(run.exitCode, 64) << c.problem;
    EXPECT_EQ(run.err, "strixel-cli: " + c.problem + "\nTry 'strixel-cli --help'.\n");
    EXPECT_EQ(run.out, "");
  }
}

TEST(StrixelCli, HelpAndVersion) {
  for (const char* option : {"-h", "--help"}) {
    const auto help = RunCli({option});
    EXPECT_EQ(help.exitCode, 0);
    // rfind from position 0 checks only that the help text begins with the usage line.
    EXPECT_EQ(help.out.rfind("Usage: strixel-cli [OPTION]... SOURCE DEST\n", 0), 0u);
    EXPECT_EQ(help.err, "");
  }
  const auto version = RunCli({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // The version text is the program's name and STRIXEL_VERSION.
  EXPECT_EQ(version.out, "strixel-cli " STRIXEL_VERSION "\n");
}

TEST(StrixelCli, QuietDropsOnlyTheSuccessMessage) {
  TempFolder folder;
  const std::string source = folder.Write("p.bmp", MakeBmp(BlankDrawing(2, 8)));
  // -q silences "Converted", while a failure below still writes its headline and reason.
  EXPECT_EQ(RunCli({"-q", source, folder.Path("p.h")}).err, "");
  EXPECT_EQ(RunCli({"--quiet", folder.Path("none.bmp"), folder.Path("p.h")}).err,
            "Invalid input file name or file is not valid bitmap\n" + folder.Path("none.bmp") +
                ": No such file or directory\n");
}

TEST(StrixelCli, PreviewDrawsThePictureThatIsConverted) {
  TempFolder folder;
  const std::string source = folder.Write("p.bmp", MakeBmp({"#..", ".#.", "..#", "##.", "...", "#.#", "...", "..."}));
  // The ascii preview is one line per pixel row, '#' for black.
  EXPECT_EQ(RunCli({"--preview=ascii", "-q", source, folder.Path("p.h")}).err,
            "#..\n.#.\n..#\n##.\n...\n#.#\n...\n...\n");
  // Each block character stands for two rows: an upper half block when only the upper pixel is
  // black, a lower half block when only the lower, a space for neither; rows 0 and 1 ("#.." over
  // ".#.") give upper, lower, space, and 8 rows make 4 lines.
  EXPECT_EQ(RunCli({"--preview", "-q", source, folder.Path("p.h")}).err,
            "\u2580\u2584 \n\u2584\u2584\u2580\n\u2584 \u2584\n   \n");
}

TEST(StrixelCli, IntakeOptionsTakeAnyPicture) {
  TempFolder folder;
  // Luma below 128 is black: the first row black, black, white; the second
  // white, black, white. Padded to a band of 8 rows with white.
  const std::string grey = folder.Write("grey.pgm", std::string("P2\n3 2\n255\n0 127 128\n255 10 200\n"));
  // 0, 127 and 10 fall below 128; column 0 is black in row 0, 0x01, column 1 in rows 0 and 1,
  // 0x03, and column 2 nowhere, 0x00.
  const auto padded = RunCli({"--threshold", "128", "--pad", "--name", "g", grey, folder.Path("g.h")});
  EXPECT_EQ(padded.exitCode, 0);
  EXPECT_EQ(padded.err, "Converted\n");
  EXPECT_EQ(ReadText(folder.Path("g.h")), "static const char g [] = { 0x01,0x03,0x00 };\r\n");

  // Two rows are no band of 8 without --pad: exit 3, with the advice on the path line.
  const auto unpadded = RunCli({"--threshold=128", grey, folder.Path("g.h")});
  EXPECT_EQ(unpadded.exitCode, 3);
  EXPECT_EQ(unpadded.err, "The bitmap height (2) is not divisile by 8\n" + grey +
                              ": add --pad to fill the last band with background rows, or use --layout rows\n");

  // Standard input is recognised by its contents.
  const auto piped =
      RunProgram("cat " + Quoted(grey) + " | " + kCli + " --threshold 128 --layout rows - - 2>/dev/null");
  // Rows layout takes any height: row 0, black in columns 0 and 1, gives 0x03, and row 1, black in
  // column 1, gives 0x02.
  EXPECT_EQ(piped.exitCode, 0);
  EXPECT_EQ(piped.output, "static const char picture [] = { 0x03,\r\n  0x02 };\r\n");

  // A one-bit bitmap is read by the converter's own reader; its two colours
  // then go by their luma: dark grey (32) is black below 200, not below 32.
  testing::BmpFields darkGrey;
  darkGrey.palette = {0x202020, 0xFFFFFF};
  const std::string bitmap =
      folder.Write("grey.bmp", MakeBmp({"#.", "#.", "#.", "#.", "#.", "#.", "#.", "#."}, darkGrey));
  // Column 0 is dark grey in all 8 rows: below 200 it is black, 0xFF, and at 32 it is not below,
  // so 0x00.
  EXPECT_EQ(RunCli({"--threshold", "200", "--name", "b", bitmap, folder.Path("b.h")}).exitCode, 0);
  EXPECT_EQ(ReadText(folder.Path("b.h")), "static const char b [] = { 0xFF,0x00 };\r\n");
  EXPECT_EQ(RunCli({"--threshold", "32", "--name", "b", bitmap, folder.Path("b.h")}).exitCode, 0);
  EXPECT_EQ(ReadText(folder.Path("b.h")), "static const char b [] = { 0x00,0x00 };\r\n");

  // Its limit on the text that a file may make holds with intake too.
  testing::BmpFields tall;
  // A header claiming 2147483640 rows with no pixel data; the program refuses it by the size of
  // text it would make against the file's 62 bytes, with exit 1.
  tall.heightOverride = 0x7FFFFFF8;
  const std::string bomb = folder.Write("tall.bmp", MakeBmp({}, tall));
  const auto refused = RunCli({"--threshold", "128", "--layout", "rows", bomb, folder.Path("t.h")});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, "Invalid input file name or file is not valid bitmap\n" + bomb +
                             ": a picture of 0 x 2147483640 pixels would make 10737418195 bytes of text from a file "
                             "of 62 bytes\n");

  // A text file matches no intake reader, so it is refused with exit 1 even with an intake option.
  const std::string text = folder.Write("notes.txt", std::string("not a picture"));
  const auto unknown = RunCli({"--dither", "bayer4", text, folder.Path("n.h")});
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_EQ(unknown.err, "Invalid input file name or file is not valid bitmap\n" + text +
                             ": not a PNG, GIF, JPEG, PNM or BMP picture\n");
}

// Geometry and tone come before the fit and the threshold, in their one
// order whatever the order of the options; a crop past the picture is the
// picture's problem and names both sizes.
TEST(StrixelCli, GeometryAndToneShapeThePictureFirst) {
  TempFolder folder;
  // 4 x 3 greys: a white border around 60 and 100, both black at 128.
  const std::string grey =
      folder.Write("grey.pgm", std::string("P2\n4 3\n255\n255 255 255 255\n255 60 100 255\n255 255 255 255\n"));
  const struct {
    std::vector<std::string> options;
    std::string preview;
  } cases[] = {
      {{"--crop", "2x2+1+0"}, "..\n##\n"},
      {{"--trim"}, "##\n"},
      {{"--crop", "2x2+1+0", "--rotate", "90"}, "#.\n#.\n"},
      {{"--rotate", "270", "--crop", "2x2+1+0"}, ".#\n.#\n"},
      {{"--rotate", "180", "--trim"}, "##\n"},
      {{"--crop", "2x2+1+0", "--flip", "v"}, "##\n..\n"},
      // 60 becomes 26 and 100 becomes 128.
      {{"--trim", "--levels", "50,150"}, "#.\n"},
      {{"--flip", "h", "--trim", "--levels", "50,150"}, ".#\n"},
      // 255 * (60 / 255) ^ (1 / 3) = 157.
      {{"--trim", "--gamma", "3"}, "..\n"},
      {{"--trim", "--negate"}, "..\n"},
      // The levels first (153 and 255), then negated (102 and 0).
      {{"--negate", "--trim", "--levels", "0,100"}, "##\n"},
      {{"--trim", "--fit", "4x2"}, "####\n####\n"},
  };
  // crop 2x2+1+0 takes columns 1 and 2 of rows 0 and 1, a white row over two black; the crop is
  // taken before the turn whichever is written first, so rotating 270 and cropping gives the
  // mirror of the 90-degree case.
  for (const auto& c : cases) {
    // --preview=ascii with -q leaves only the preview on standard error, and rows layout accepts
    // the 3-row picture.
    std::vector<std::string> arguments = {"--preview=ascii", "-q", "--layout", "rows"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.insert(arguments.end(), {grey, folder.Path("g.h")});
    const auto run = RunCli(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, c.preview) << ::testing::PrintToString(c.options);
  }

  // The crop reaches column 5 and row 4 of a 4 x 3 picture, so it is refused as a problem of the
  // picture, exit 1, not as wrong usage.
  const auto outside = RunCli({"--crop", "4x2+1+2", grey, folder.Path("g.h")});
  EXPECT_EQ(outside.exitCode, 1);
  EXPECT_EQ(outside.err, "Invalid input file name or file is not valid bitmap\n" + grey +
                             ": the crop 4x2+1+2 goes past the picture of 4 x 3 pixels\n");

  // The program itself, through the intake module rather than linked in.
  const auto module =
      RunProgram(kCli + " --layout rows --rotate 90 --trim --levels 50,150 --negate " + Quoted(grey) + " - 2>&1");
  // Turned 90 and trimmed, the picture is a column of 60 over 100; the levels make 26 and 128,
  // negation 229 and 127, so a white row then a black one: 0x00, 0x01.
  EXPECT_EQ(module.exitCode, 0);
  EXPECT_EQ(module.output, "static const char grey [] = { 0x00,\r\n  0x01 };\r\nConverted\n");
}

// The coded array, its share of the plain size, and both read back by
// --check and --decode.
TEST(StrixelCli, CodedArraysShowTheirShareAndReadBack) {
  TempFolder folder;
  // An example bitmap from the source tree, 16 x 8.
  const std::string battery = STRIXEL_SOURCE_DIR "/docs/examples/battery.bmp";
  const std::string coded = folder.Path("battery.h");
  const auto run = RunCli({"--compress", "rle", "--sizes", "--lf", battery, coded});
  EXPECT_EQ(run.exitCode, 0);
  // 15 of 16 bytes is 93.75%, shown to one decimal as 93.8%.
  EXPECT_EQ(run.err, "rle: 16 bytes coded in 15 (93.8%)\nConverted\n");
  // battery_SIZE is the plain size, 16, not the 15 coded bytes the array holds, and the size check
  // compares it with width times bands, 16 * 1.
  EXPECT_EQ(
      ReadText(coded),
      "#define battery_WIDTH 16\n#define battery_HEIGHT 8\n#define battery_SIZE 16\n"
      "static const char battery [] = { 0x01,0xFF,0x81,0x80,0xBD,0x00,0x81,0x80,0xBD,0x81,0x81,0x02,0xFF,0x3C,0x3C };\n"
      "typedef char battery_size_check[battery_SIZE == battery_WIDTH * (battery_HEIGHT / 8) ? 1 : -1];\n");
  // -q drops the share line along with the success message.
  EXPECT_EQ(RunCli({"-q", "--compress", "rle", "--sizes", "--lf", battery, coded}).err, "");

  EXPECT_EQ(RunCli({"--check", "--compress", "rle", "--sizes", "--lf", battery, coded}).err, "Up to date\n");
  // Without --compress the check expects a plain array, so the coded text is out of date, exit 5.
  EXPECT_EQ(RunCli({"--check", "--sizes", "--lf", battery, coded}).exitCode, 5);

  // Decoded, the coded array shows the picture that the plain one shows.
  const std::string plain = folder.Path("plain.h");
  // A plain text of the same picture, whose decode the coded one's must equal.
  ASSERT_EQ(RunCli({"-q", "--sizes", battery, plain}).exitCode, 0);
  const auto fromPlain = RunCli({"--decode", plain, "-"});
  const auto fromCoded = RunCli({"--decode", "--compress", "rle", coded, "-"});
  EXPECT_EQ(fromCoded.exitCode, 0) << fromCoded.err;
  EXPECT_EQ(fromCoded.out, fromPlain.out);

  const struct {
    std::string text;
    std::string problem;
  } damaged[] = {
      {"#define b_SIZE 16\nstatic const char b [] = { 0x81,0xFF };\n",
       "the code decodes to 4 bytes where b_SIZE is 16"},
      {"#define b_SIZE 4\nstatic const char b [] = { 0x85,0xFF };\n", "the code makes more than 4 bytes at byte 0"},
      {"static const char b [] = { 0x02,0xFF };\n", "the code ends inside a literal at byte 0"},
  };
  // Each damaged coded text exits 6 with its reason; --width 4 gives the width the decode uses.
  for (const auto& c : damaged) {
    const std::string text = folder.Write("b.h", c.text);
    const auto decoded = RunCli({"--decode", "--compress", "rle", "--width", "4", text, "-"});
    EXPECT_EQ(decoded.exitCode, 6);
    EXPECT_EQ(decoded.err, "The text cannot be read\n" + text + ": " + c.problem + "\n");
  }
}

TEST(StrixelCli, ProgressIsALineOfPercent) {
  // The percent stops at 100 for a done count past the total, and a total of 0 gives 0%.
  EXPECT_EQ(ProgressText(0, 0), "strixel-cli: 0%");
  EXPECT_EQ(ProgressText(42, 100), "strixel-cli: 42%");
  EXPECT_EQ(ProgressText(200, 100), "strixel-cli: 100%");
  // Not on a terminal: nothing but the message.
  TempFolder folder;
  const std::string source = folder.Write("p.bmp", MakeBmp(BlankDrawing(2, 8)));
  // Standard error here is not a terminal, so --progress writes no progress line.
  EXPECT_EQ(RunCli({"--progress", source, folder.Path("p.h")}).err, "Converted\n");
}

TEST(StrixelCli, DashWritesTheTextToStandardOutput) {
  TempFolder folder;
  const std::string source = folder.Write("p.bmp", MakeBmp(BlankDrawing(2, 8)));
  // 2>/dev/null leaves only the text in the captured output.
  const auto text = RunProgram(kCli + " --name n " + Quoted(source) + " - 2>/dev/null");
  EXPECT_EQ(text.exitCode, 0);
  EXPECT_EQ(text.output, "static const char n [] = { 0x00,0x00 };\r\n");
  // The shell applies 2>&1 first, pointing standard error at the captured output, then sends
  // standard output to /dev/null, so only the message is captured.
  EXPECT_EQ(RunProgram(kCli + " " + Quoted(source) + " - 2>&1 >/dev/null").output, "Converted\n");
  // Every write to /dev/full fails with "No space left on device": exit 4, with standard output
  // named as the destination.
  const auto full = RunProgram(kCli + " " + Quoted(source) + " - 2>&1 >/dev/full");
  EXPECT_EQ(full.exitCode, 4);
  EXPECT_EQ(full.output, "Destignation file create error\nstandard output: No space left on device\n");
  // Whatever goes to standard output: a failure to write it fails the run.
  for (const std::string arguments : {"--version", "--help"}) {
    const auto failed = RunProgram(kCli + " " + arguments + " 2>&1 >/dev/full");
    EXPECT_EQ(failed.exitCode, 4) << arguments;
    EXPECT_EQ(failed.output, "strixel-cli: cannot write standard output: No space left on device\n") << arguments;
  }
}

// The two-dimensional declaration is what a C compiler accepts, and holds
// the bytes it was made from.
TEST(StrixelCli, TwoDimensionalOutputCompilesToTheSameBytes) {
  TempFolder folder;
  // Rows 0, 9 and 15 carry ink: row 0 falls in band 0, rows 9 and 15 in band 1.
  testing::Drawing drawing = BlankDrawing(3, 16);
  drawing[0] = "#.#";
  drawing[9] = ".##";
  drawing[15] = "###";
  const std::string source = folder.Write("p.bmp", MakeBmp(drawing));
  // The declaration is written with --2d and the default CRLF line ends.
  ASSERT_EQ(RunCli({"--2d", source, folder.Path("picture.h")}).exitCode, 0);
  folder.Write("main.c",
               "#include <stdio.h>\n#include \"picture.h\"\n"
               "int main(void) {\n"
               "  printf(\"%zu %zu:\", sizeof picture / sizeof picture[0], sizeof picture[0]);\n"
               "  for (size_t b = 0; b < 2; ++b) for (size_t x = 0; x < 3; ++x) printf(\" %02X\", (unsigned "
               "char)picture[b][x]);\n"
               "  return 0;\n}\n");
  const std::string program = folder.Path("main");
  // -Werror turns any warning about the header into a failed build.
  ASSERT_EQ(RunProgram(std::string(C_COMPILER) + " -std=c99 -Wall -Werror -o " + Quoted(program) + " " +
                       Quoted(folder.Path("main.c")))
                .exitCode,
            0);
  // Two bands of 3 bytes; band 0 has bit 0 in columns 0 and 2, 01 00 01; in band 1 row 9 is bit 1
  // and row 15 bit 7, so 80, 82, 82.
  EXPECT_EQ(RunProgram(Quoted(program)).output, "2 3: 01 00 01 80 82 82");
}

// Each mode that reads a text, in a process of its own: a crash is an exit
// status like any other, and the test goes on.
TEST(StrixelCli, BracesNestedDeeperThanACompilerTakesThemAreAProblemWithItsPlace) {
  TempFolder folder;
  const std::string picture = folder.Write("p.bmp", MakeBmp(BlankDrawing(1, 8)));
  // Writes "a[]=" then `depth` nested braces around one value, one file per depth.
  const auto nested = [&folder](std::size_t depth) {
    return folder.Write("deep" + std::to_string(depth) + ".h",
                        "a[]=" + std::string(depth, '{') + "1" + std::string(depth, '}') + ";");
  };
  // "a[]=" takes columns 1 to 4, so brace 257, the first past the limit, is at column 261; at
  // depth 100000 the reported place is the same.
  const std::string tooDeep = "line 1, column 261: the braces nest more than 256 deep\n";
  const struct {
    std::string mode;
    std::size_t depth;
    int exitCode;
    std::string err;
  } cases[] = {
      {"--decode --width 1", 256, 0, "Decoded\n"},
      {"--decode --width 1", 257, 6, "The text cannot be read\n" + nested(257) + ": " + tooDeep},
      {"--decode --width 1", 100000, 6, "The text cannot be read\n" + nested(100000) + ": " + tooDeep},
      {"--detect " + Quoted(picture), 100000, 6, "The text cannot be read\n" + nested(100000) + ": " + tooDeep},
      {"--check " + Quoted(picture), 100000, 5,
       "Out of date\n" + nested(100000) + ": the text differs, and " + tooDeep},
  };
  for (const auto& c : cases) {
    // Only --decode gets an output path, "-"; --check and --detect already name the picture in
    // `mode` and take the text as their second file.
    const std::string output = c.mode.starts_with("--decode") ? " -" : "";
    // 2>&1 >/dev/null captures only standard error; a crash would show as a different exit status.
    const auto run = RunProgram(kCli + " " + c.mode + " " + Quoted(nested(c.depth)) + output + " 2>&1 >/dev/null");
    EXPECT_EQ(run.exitCode, c.exitCode) << c.mode << " " << c.depth;
    EXPECT_EQ(run.output, c.err) << c.mode << " " << c.depth;
  }
}

}  // namespace
}  // namespace strixel

namespace strixel {
namespace {

// However the destination names the source, the source is refused before
// anything is written, and survives.
TEST(StrixelCli, TheDestinationMayNotBeTheSource) {
  TempFolder folder;
  const std::vector<std::uint8_t> bytes = MakeBmp(BlankDrawing(2, 8));
  const std::string picture(bytes.begin(), bytes.end());
  const std::string source = folder.Write("n.bmp", picture);
  // A hard link and a symlink reach the source under other names, and "./n.bmp" names it with an
  // extra path component.
  std::filesystem::create_hard_link(source, folder.Path("hard.bmp"));
  std::filesystem::create_symlink(source, folder.Path("soft.h"));
  const std::string others[] = {source, folder.Path("./n.bmp"), folder.Path("hard.bmp"), folder.Path("soft.h")};
  for (const std::string& destination : others) {
    // Each destination is tried with the bitmap reader and with the intake, which --threshold
    // selects.
    for (const bool intake : {false, true}) {
      std::vector<std::string> arguments = {source, destination};
      if (intake) arguments.insert(arguments.begin(), {"--threshold", "128"});
      const auto run = RunCli(arguments);
      EXPECT_EQ(run.exitCode, 4) << destination;
      EXPECT_EQ(run.err,
                "The destination is the source picture\n" + destination + ": it is the same file as the source\n")
          << destination;
      // The source's bytes must be unchanged after each refused run.
      EXPECT_EQ(ReadText(source), picture) << destination;
    }
  }
}

// A bitmap has one frame, whichever reader takes it.
TEST(StrixelCli, AOneBitBitmapHasNoLaterFrame) {
  TempFolder folder;
  const std::string source = folder.Write("p.bmp", MakeBmp(BlankDrawing(2, 8)));
  // --frame 1 on a one-frame bitmap is refused with exit 1, while --frame 0 below converts.
  const auto run = RunCli({"--frame", "1", source, folder.Path("p.h")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "Invalid input file name or file is not valid bitmap\n" + source +
                         ": the BMP has 1 frame, so there is no frame 1\n");
  EXPECT_EQ(RunCli({"--frame", "0", source, folder.Path("p.h")}).exitCode, 0);
}

}  // namespace
}  // namespace strixel

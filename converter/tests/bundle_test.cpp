// strixel-cli --output HEADER SOURCE...: several pictures in one header.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bmp_builder.h"
#include "bundle_conversion.h"
#include "cli_run.h"
#include "compiled_arrays.h"
#include "picture_loader.h"
#include "temp_folder.h"

namespace strixel {
namespace {

using testing::BlankDrawing;
using testing::Drawing;
using testing::MakeBmp;
using testing::RandomDrawing;
using testing::ReadText;
using testing::RunCli;
using testing::TempFolder;

// Column bytes 0xFF and 0x00, and 0x01: "wide" is two columns, the first
// black; "dot" is one column, black in its top row only.
const Drawing kWide = {"#.", "#.", "#.", "#.", "#.", "#.", "#.", "#."};
// The top row is bit 0 of a column byte, so this single black pixel makes 0x01.
const Drawing kDot = {"#", ".", ".", ".", ".", ".", ".", "."};

// Returns a copy of first with second after it; the tests put options in front of fixed arguments.
std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The header of each case written out by hand: the arrays in the order of
// the sources, named after them, then the table.
TEST(Bundle, EachPictureIsAnArrayOfItsOwnInOrderThenTheTable) {
  TempFolder folder;
  const std::string wide = folder.Write("wide.bmp", MakeBmp(kWide));
  // The cases show "my-dot.v2" becoming the identifier my_dot_v2: the extension is dropped, and
  // '-' and '.' become '_'.
  const std::string dot = folder.Write("my-dot.v2.bmp", MakeBmp(kDot));
  const std::string header = folder.Path("icons.h");
  const struct {
    const char* label;
    std::vector<std::string> options;
    std::string text;
  } cases[] = {
      {"the plain form, the order of the sources",
       {},
       "static const char wide [] = { 0xFF,0x00 };\r\n"
       "static const char my_dot_v2 [] = { 0x01 };\r\n"},
      {"<stdint.h> once, and a table",
       {"--type", "uint8_t", "--lf", "--table", "icons"},
       "#include <stdint.h>\n"
       "static const uint8_t wide [] = { 0xFF,0x00 };\n"
       "static const uint8_t my_dot_v2 [] = { 0x01 };\n"
       "#define icons_TABLE_COUNT 2\n"
       "typedef struct icons_entry {\n"
       "  const uint8_t *bytes;\n"
       "  unsigned long size;\n"
       "} icons_entry;\n"
       "typedef icons_entry icons_entries[icons_TABLE_COUNT];\n"
       "static const icons_entries icons_table = {\n"
       "  { wide, sizeof wide / sizeof wide[0] },\n"
       "  { my_dot_v2, sizeof my_dot_v2 / sizeof my_dot_v2[0] }\n"
       "};\n"},
      {"sizes and attribute in the table, two dimensions",
       {"--sizes", "--attribute", "PROGMEM", "--2d", "--table", "t"},
       "#define wide_WIDTH 2\r\n#define wide_HEIGHT 8\r\n"
       "static const char wide [1][2] PROGMEM = { {0xFF,0x00} };\r\n"
       "typedef char wide_size_check[sizeof(wide) == wide_WIDTH * (wide_HEIGHT / 8) * sizeof(char) ? 1 : -1];\r\n"
       "#define my_dot_v2_WIDTH 1\r\n#define my_dot_v2_HEIGHT 8\r\n"
       "static const char my_dot_v2 [1][1] PROGMEM = { {0x01} };\r\n"
       "typedef char my_dot_v2_size_check[sizeof(my_dot_v2) == my_dot_v2_WIDTH * (my_dot_v2_HEIGHT / 8) * "
       "sizeof(char) ? 1 : -1];\r\n"
       "#define t_TABLE_COUNT 2\r\n"
       "typedef struct t_entry {\r\n"
       "  const char *bytes;\r\n"
       "  unsigned long size;\r\n"
       "  unsigned long width;\r\n"
       "  unsigned long height;\r\n"
       "} t_entry;\r\n"
       "typedef t_entry t_entries[t_TABLE_COUNT];\r\n"
       "static const t_entries t_table PROGMEM = {\r\n"
       "  { &wide[0][0], sizeof wide / sizeof wide[0][0], wide_WIDTH, wide_HEIGHT },\r\n"
       "  { &my_dot_v2[0][0], sizeof my_dot_v2 / sizeof my_dot_v2[0][0], my_dot_v2_WIDTH, my_dot_v2_HEIGHT }\r\n"
       "};\r\n"},
  };
  for (const auto& c : cases) {
    // Without --lf the header's lines end in CRLF, as the plain form shows.
    const auto run = RunCli(Joined(c.options, {"--output", header, wide, dot}));
    EXPECT_EQ(run.exitCode, 0) << c.label << run.err;
    // The status word goes to the error stream, and the header itself holds only the arrays and
    // table.
    EXPECT_EQ(run.err, "Converted\n") << c.label;
    EXPECT_EQ(ReadText(header), c.text) << c.label;
  }
}

// Whatever the form, each array is the text that a conversion of its
// picture alone writes, less the <stdint.h> line after the first. The large
// picture's text is long enough to be made on two threads, each piece at
// its place in the header.
TEST(Bundle, EachArrayIsWhatItsPictureAloneConvertsTo) {
  TempFolder folder;
  const std::string first = folder.Write("first.bmp", MakeBmp(RandomDrawing(13, 16, 3)));
  // 1200 x 1024 makes a text long enough to be made on two threads.
  const std::string large = folder.Write("large.bmp", MakeBmp(RandomDrawing(1200, 1024, 5)));
  const std::string second = folder.Write("second.bmp", MakeBmp(RandomDrawing(9, 24, 4)));
  const std::string header = folder.Path("both.h");
  const std::vector<std::vector<std::string>> forms = {
      {"--2d", "--msb-first"},
      {"--compress", "rle", "--sizes"},
      {"--column-order", "--lf", "--type", "uint8_t"},
      {"--profile", "u8g2-xbm"},
      {"--profile", "xbm"},
      {"--profile", "ssd1306", "--invert", "--2d"},
      {"--threshold", "auto", "--rotate", "90", "--layout", "rows"},
  };
  for (const auto& options : forms) {
    // Every form lists at least two options.
    const std::string label = options[0] + " " + options[1];
    const auto run = RunCli(Joined(options, {"-q", "-o", header, first, large, second}));
    ASSERT_EQ(run.exitCode, 0) << label << run.err;
    std::string expected;
    for (const auto& [source, name] :
         {std::pair{first, "first"}, std::pair{large, "large"}, std::pair{second, "second"}}) {
      const std::string alone = folder.Path(std::string(name) + ".h");
      // Each picture is converted alone, with the same options, into a header of its own.
      ASSERT_EQ(RunCli(Joined(options, {"-q", source, alone})).exitCode, 0) << label;
      std::string text = ReadText(alone);
      // Only the first piece keeps its <stdint.h> line; a later piece loses its first line.
      if (!expected.empty() && text.starts_with("#include <stdint.h>")) text.erase(0, text.find('\n') + 1);
      expected += text;
    }
    EXPECT_EQ(ReadText(header), expected) << label;
  }
}

// The program prints, for each entry of icons_table, the sizes that the
// form gives, then its element count and the elements it points at, or
// for coded arrays the size they decode to.
std::string TablePrintingProgram(bool sizes, bool coded) {
  // j is read in the return whatever the form, so a coded form, which has no byte loop, still
  // leaves no unused variable when warnings are errors.
  std::string print = "    printf(\"%lu\", (unsigned long)i);\n";
  if (sizes) print += "    printf(\" %lux%lu\", icons_table[i].width, icons_table[i].height);\n";
  if (coded) {
    print += "    printf(\" of %lu\", icons_table[i].decoded_size);\n";
  } else {
    print +=
        "    printf(\" %lu:\", icons_table[i].size);\n"
        "    for (j = 0; j < icons_table[i].size; ++j) printf(\" %02X\", (unsigned)(icons_table[i].bytes[j] & "
        "0xFF));\n";
  }
  // An empty PROGMEM lets the attribute form build on a host compiler.
  return "#include <stdio.h>\n#define PROGMEM\n#include \"bundle.h\"\nint main(void) {\n"
         "  unsigned long i, j = 0;\n"
         "  for (i = 0; i < icons_TABLE_COUNT; ++i) {\n" +
         print + "    printf(\"\\n\");\n  }\n  return (int)j - (int)j;\n}\n";
}

// The header with its table compiles as C99 and C++11 with every warning
// an error, and the table reaches every array's elements.
TEST(Bundle, TheTableCompilesAndPointsAtEachArray) {
  TempFolder folder;
  const std::string wide = folder.Write("wide.bmp", MakeBmp(kWide));
  const std::string dot = folder.Write("dot.bmp", MakeBmp(kDot));
  // A blank 1 x 16 picture is two 8-row pages of one column, so its array is two 0x00 bytes.
  const std::string tall = folder.Write("tall.bmp", MakeBmp(BlankDrawing(1, 16)));
  const struct {
    const char* label;
    std::vector<std::string> options;
    bool sizes;
    bool coded;
    std::string expected;
  } cases[] = {
      {"unsigned char", {"--type", "unsigned char"}, false, false, "0 2: FF 00\n1 1: 01\n2 2: 00 00\n"},
      {"uint8_t, sizes, PROGMEM, two dimensions",
       {"--type", "uint8_t", "--sizes", "--attribute", "PROGMEM", "--2d", "--lf"},
       true,
       false,
       "0 2x8 2: FF 00\n1 1x8 1: 01\n2 1x16 2: 00 00\n"},
      // Rows, the left pixel in bit 0, in "static unsigned char NAME_bits[]".
      {"xbm",
       {"--profile", "xbm"},
       true,
       false,
       "0 2x8 8: 01 01 01 01 01 01 01 01\n1 1x8 8: 01 00 00 00 00 00 00 00\n"
       "2 1x16 16: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n"},
      {"coded",
       {"--compress", "rle", "--type", "unsigned char", "--sizes"},
       true,
       true,
       "0 2x8 of 2\n1 1x8 of 1\n2 1x16 of 2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto run =
        RunCli(Joined(c.options, {"-q", "--table", "icons", "-o", folder.Path("bundle.h"), wide, dot, tall}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The program is built as each listed standard, run, and its printed text compared with the
    // expected one.
    testing::ExpectCompiledOutput(folder, TablePrintingProgram(c.sizes, c.coded), {"c99", "c++11"}, c.expected);
  }
}

// A source that fails among good ones fails the run as its conversion alone
// would, with the same words and status, and the header stays as it was.
TEST(Bundle, OneFailingSourceLeavesTheHeaderAsItWas) {
  TempFolder folder;
  const std::string good = folder.Write("good.bmp", MakeBmp(kWide));
  const std::string later = folder.Write("later.bmp", MakeBmp(kDot));
  // The header exists beforehand with known text, so any write to it shows.
  const std::string header = folder.Write("icons.h", std::string("/* as committed */\n"));
  testing::BmpFields deep;
  deep.bitCount = 24;
  // 24 bits a pixel and no palette: a picture the one-bit conversion refuses.
  deep.palette.clear();
  const struct {
    const char* label;
    std::string bad;
    std::vector<std::string> options;
  } cases[] = {
      {"missing", folder.Path("none.bmp"), {}},
      {"not one bit", folder.Write("colour.bmp", MakeBmp(kWide, deep)), {}},
      {"height", folder.Write("tall.bmp", MakeBmp(BlankDrawing(2, 12))), {}},
      {"height, coded", folder.Path("tall.bmp"), {"--compress", "rle"}},
      {"not a picture to the intake", folder.Write("text.png", std::string("no picture")), {"--threshold", "auto"}},
      {"the header itself", header, {}},
  };
  // Compared after every case, so that no file is left behind, temporary or new.
  const std::vector<std::string> before = folder.Names();
  for (const auto& c : cases) {
    const auto run = RunCli(Joined(c.options, {"--table", "t", "-o", header, good, c.bad, later}));
    // The bad source alone, with the header as its destination; the two runs must give the same
    // words and status.
    const auto alone = RunCli(Joined(c.options, {c.bad, header}));
    EXPECT_NE(run.exitCode, 0) << c.label;
    EXPECT_EQ(run.exitCode, alone.exitCode) << c.label;
    EXPECT_EQ(run.err, alone.err) << c.label;
    // The error names the source that failed.
    EXPECT_NE(run.err.find(c.bad), std::string::npos) << c.label;
    EXPECT_EQ(ReadText(header), "/* as committed */\n") << c.label;
    EXPECT_EQ(folder.Names(), before) << c.label;
  }
}

// Names that would clash, and options that mean nothing with --output,
// are refused before anything is read or written.
TEST(Bundle, ClashingNamesAndWrongUsageAreRefused) {
  TempFolder folder;
  const std::string header = folder.Path("icons.h");
  const std::string wide = folder.Write("wide.bmp", MakeBmp(kWide));
  std::filesystem::create_directory(folder.Path("sub"));
  const std::string otherWide = folder.Write("sub/wide.png", MakeBmp(kWide));
  const std::string dashed = folder.Write("a-b.bmp", MakeBmp(kDot));
  const std::string underscored = folder.Write("a_b.bmp", MakeBmp(kDot));
  const std::string tableNamed = folder.Write("t_table.bmp", MakeBmp(kDot));
  // One source past the limit; the expected message gives the limit as 4096.
  std::vector<std::string> tooMany(kMostBundlePictures + 1, wide);
  const struct {
    const char* label;
    std::vector<std::string> arguments;
    std::string problem;
  } cases[] = {
      {"one name from two folders",
       {"-o", header, wide, dashed, otherWide},
       wide + " and " + otherWide + " both make the array name 'wide'"},
      {"one identifier from two names",
       {"--output", header, dashed, underscored},
       dashed + " and " + underscored + " both make the array name 'a_b'"},
      {"a name the table takes",
       {"--table", "t", "-o", header, tableNamed},
       tableNamed + " makes the array name 't_table', which --table t declares too"},
      {"--table alone", {"--table", "t", wide, header}, "--table goes with --output"},
      {"--table not a name", {"--table", "int", "-o", header, wide}, "--table 'int' is not a C identifier"},
      {"--name",
       {"--name", "x", "-o", header, wide},
       "--name names one array; with --output each is named after its source"},
      {"--detect", {"--detect", "-o", header, wide}, "--output goes with a conversion or --check"},
      {"no source", {"-o", header}, "missing file operand"},
      {"standard input", {"-o", header, wide, "-"}, "with --output no file may be standard input or output"},
      {"standard output", {"-o", "-", wide}, "with --output no file may be standard input or output"},
      {"too many", Joined({"-o", header}, tooMany), "more than 4096 sources for one header"},
  };
  for (const auto& c : cases) {
    for (const bool check : {false, true}) {
      // --check with another mode is refused for that.
      if (check && c.arguments[0] == "--detect") continue;
      // Each refusal is checked as a plain conversion and again with --check in front.
      const auto run = RunCli(check ? Joined({"--check"}, c.arguments) : c.arguments);
      // 64 is the status of every usage refusal here.
      EXPECT_EQ(run.exitCode, 64) << c.label;
      EXPECT_EQ(run.err, "strixel-cli: " + c.problem + "\nTry 'strixel-cli --help'.\n") << c.label;
    }
  }
  // Nothing was written by any of the runs.
  EXPECT_FALSE(std::filesystem::exists(header));
}

// --check of a header of several pictures: up to date, or the first place
// where it and the pictures part.
TEST(Bundle, CheckTellsWhetherTheHeaderStillHoldsEveryPicture) {
  TempFolder folder;
  Drawing second = RandomDrawing(10, 16, 9);
  const std::string first = folder.Write("first.bmp", MakeBmp(RandomDrawing(6, 8, 2)));
  const std::string changing = folder.Write("second.bmp", MakeBmp(second));
  const std::string added = folder.Write("added.bmp", MakeBmp(kDot));
  const std::string header = folder.Path("icons.h");
  const std::vector<std::string> options = {"--sizes", "--type", "uint8_t", "--table", "icons", "-o", header};
  ASSERT_EQ(RunCli(Joined(options, {first, changing})).exitCode, 0);
  const std::string committed = ReadText(header);
  // Only the drawing in memory changes here. The file is rewritten after the cases, so they still
  // see the committed picture.
  second[12][7] = second[12][7] == '#' ? '.' : '#';
  const struct {
    const char* label;
    std::vector<std::string> arguments;
    int exitCode;
    std::string err;
  } cases[] = {
      {"up to date", Joined(options, {first, changing}), 0, "Up to date\n"},
      {"quiet", Joined(options, {"-q", first, changing}), 0, ""},
      {"a picture more", Joined(options, {first, added, changing}), 5,
       "Out of date\n" + header + ": holds no array named 'added' for " + added + "\n"},
      {"another order", Joined(options, {changing, first}), 5,
       "Out of date\n" + header + ": holds 'first' where " + changing + "'s 'second' belongs\n"},
      {"another table",
       {"--sizes", "--type", "uint8_t", "--table", "other", "-o", header, first, changing},
       5,
       "Out of date\n" + header + ": the text differs after the last array (the table, the end)\n"},
      {"no table",
       {"--sizes", "--type", "uint8_t", "-o", header, first, changing},
       5,
       "Out of date\n" + header + ": the text differs after the last array (the table, the end)\n"},
      {"another form",
       {"--type", "uint8_t", "--table", "icons", "-o", header, first, changing},
       5,
       "Out of date\n" + header + ": the text differs outside the bytes (the name, the form, the line ends)\n"},
      {"a source missing", Joined(options, {first, folder.Path("none.bmp")}), 1,
       "Invalid input file name or file is not valid bitmap\n" + folder.Path("none.bmp") +
           ": No such file or directory\n"},
      {"no header",
       {"-o", folder.Path("none.h"), first},
       6,
       "The text cannot be read\n" + folder.Path("none.h") + ": No such file or directory\n"},
  };
  // Statuses: 0 up to date, 5 out of date, 1 an unreadable source, 6 an unreadable header.
  for (const auto& c : cases) {
    const auto run = RunCli(Joined({"--check"}, c.arguments));
    EXPECT_EQ(run.exitCode, c.exitCode) << c.label;
    EXPECT_EQ(run.err, c.err) << c.label;
  }
  folder.Write("second.bmp", MakeBmp(second));
  const auto pixel = RunCli(Joined({"--check"}, Joined(options, {first, changing})));
  EXPECT_EQ(pixel.exitCode, 5);
  // The pixel is given as x, y: column 7 of row 12.
  EXPECT_EQ(pixel.err, "Out of date\n" + header + ": differs from " + changing + " at pixel 7, 12\n");
  // --check never rewrites the header, even when it is out of date.
  EXPECT_EQ(ReadText(header), committed);
  // An X bitmap's arrays are NAME_bits, and each is found by that name.
  const std::string xbm = folder.Path("icons.xbm");
  ASSERT_EQ(RunCli({"--profile", "xbm", "-o", xbm, first, changing}).exitCode, 0);
  // The X bitmap was written from the already changed picture, so only this new flip at 0, 0 tells
  // them apart.
  second[0][0] = second[0][0] == '#' ? '.' : '#';
  folder.Write("second.bmp", MakeBmp(second));
  EXPECT_EQ(RunCli({"--check", "--profile", "xbm", "-o", xbm, first, changing}).err,
            "Out of date\n" + xbm + ": differs from " + changing + " at pixel 0, 0\n");

  // --decode reads the array named, past the table; the picture it makes
  // is the one that the header was made of.
  std::filesystem::create_directory(folder.Path("back"));
  // The subfolder keeps the file name second.bmp, so the array name is still 'second' and the
  // header can be checked against it.
  const std::string back = folder.Path("back/second.bmp");
  const auto decoded = RunCli({"--decode", "--name", "second", header, back});
  ASSERT_EQ(decoded.exitCode, 0) << decoded.err;
  // The header was made from the picture before its flips, so the decoded file matches it again.
  EXPECT_EQ(RunCli(Joined({"--check"}, Joined(options, {first, back}))).err, "Up to date\n");
}

// The whole text is bounded as each picture comes, before its text is
// made; each picture is loaded once, in order, and let go before the next.
TEST(Bundle, TheTextOfAllThePicturesIsBounded) {
  const std::vector<std::uint8_t> bitmap = MakeBmp(kWide);
  BundleRequest request;
  request.pictures = {{"a.bmp", "a"}, {"b.bmp", "b"}, {"c.bmp", "c"}};
  // Every array's text is as long as this one, since the names a, b and c are each one character.
  const std::string one = "static const char a [] = { 0xFF,0x00 };\r\n";
  std::vector<std::size_t> loaded;
  // Records each index asked for, to show that the pictures are loaded in order and that loading
  // stops at the picture that fails.
  const BundleLoader load = [&](std::size_t index) {
    loaded.push_back(index);
    return DecodePicture(PictureKind::Bitmap, bitmap);
  };
  const struct {
    std::uint64_t most;
    ConversionResult result;
    std::size_t picture;
    std::size_t textBytes;
  } cases[] = {
      {3 * one.size(), ConversionResult::Converted, 3, 3 * one.size()},
      {3 * one.size() - 1, ConversionResult::DestinationFailed, 2, 2 * one.size()},
      {one.size() - 1, ConversionResult::DestinationFailed, 0, 0},
  };
  for (const auto& c : cases) {
    request.mostTextBytes = c.most;
    loaded.clear();
    StringSink sink;
    const BundleOutcome outcome = WriteBundle(request, load, sink);
    EXPECT_EQ(outcome.outcome.result, c.result) << c.most;
    EXPECT_EQ(outcome.picture, c.picture) << c.most;
    EXPECT_EQ(sink.text.size(), c.textBytes) << c.most;
    // The failing picture is loaded and those after it are not, so the count is its index plus
    // one, and at most 3.
    EXPECT_EQ(loaded.size(), std::min<std::size_t>(c.picture + 1, 3)) << c.most;
    if (c.result != ConversionResult::Converted) {
      EXPECT_EQ(outcome.outcome.reason,
                "the pictures would make more than " + std::to_string(c.most) + " bytes of text");
    }
  }
}

}  // namespace
}  // namespace strixel

// Proving the bytes: decoding a text back into a picture, checking a header
// against its picture, and finding the form that a sample's bytes are in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>

#include "array_text.h"
#include "bmp_builder.h"
#include "child_process.h"
#include "cli_run.h"
#include "declaration_writer.h"
#include "picture_loader.h"
#include "strixel_cli.h"
#include "temp_folder.h"
#include "unpack_bytes.h"

namespace strixel {
namespace {

using testing::BlankDrawing;
using testing::Drawing;
using testing::MakeBmp;
using testing::Quoted;
using testing::RandomDrawing;
using testing::ReadText;
using testing::RunCli;
using testing::RunProgram;
using testing::TempFolder;

// Marks each kBlack pixel of a loaded picture with '#' and leaves every other cell as BlankDrawing
// made it. This lets a picture read from a file be compared directly with the Drawing it was built
// from.
Drawing DrawingOf(const SourcePicture& picture) {
  Drawing drawing = BlankDrawing(picture.width, picture.height);
  for (std::uint32_t y = 0; y < picture.height; ++y) {
    for (std::uint32_t x = 0; x < picture.width; ++x) {
      if (picture.PixelColour(x, y) == SourcePicture::kBlack) drawing[y][x] = '#';
    }
  }
  return drawing;
}

// Does the same for the bit picture that UnpackBytes produces, so bytes decoded from a text can be
// compared with their source drawing.
Drawing DrawingOf(const BitPicture& picture) {
  Drawing drawing = BlankDrawing(picture.width, picture.height);
  for (std::uint32_t y = 0; y < picture.height; ++y) {
    for (std::uint32_t x = 0; x < picture.width; ++x) {
      if (picture.Black(x, y)) drawing[y][x] = '#';
    }
  }
  return drawing;
}

// Builds the command-line options that select a byte form and array shape. Default values add
// nothing, so the default linear column form gives an empty list. The result labels failures in
// RoundTrip and drives the CLI in Detect.
std::vector<std::string> OptionsOf(const ByteForm& form, ArrayForm array) {
  std::vector<std::string> options;
  if (array == ArrayForm::TwoDimensional) options.push_back("--2d");
  if (form.layout == ByteLayout::Rows) options.insert(options.end(), {"--layout", "rows"});
  if (form.columnOrder) options.push_back("--column-order");
  if (form.msbFirst) options.push_back("--msb-first");
  if (form.invert) options.push_back("--invert");
  return options;
}

// first is taken by value so it can be appended to in place and returned. The result keeps first's
// items ahead of then's.
std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// Converting a picture in every form and decoding the text in the same form
// gives the picture back, whatever its width and height.
TEST(RoundTrip, EveryFormDecodesToThePixelsItWasMadeFrom) {
  // The widths 1, 7, 9, 13 and 33 leave a partly filled byte or band, and 5x3 has a height that is
  // not a multiple of 8.
  const struct {
    std::uint32_t width;
    std::uint32_t height;
  } sizes[] = {{1, 8}, {1, 24}, {7, 8}, {9, 16}, {13, 40}, {8, 8}, {33, 24}, {5, 3}};
  // seed is pre-incremented, so the eight sizes get drawings seeded 1 through 8.
  unsigned seed = 0;
  for (const auto size : sizes) {
    const Drawing drawing = RandomDrawing(size.width, size.height, ++seed);
    const PictureLoad load = DecodePicture(PictureKind::Bitmap, MakeBmp(drawing));
    for (const ByteForm& bytes : EveryByteForm()) {
      // Forms that pack whole 8-row bands cannot hold a height such as 3. So 5x3 is tested only in
      // the other forms.
      if (NeedsWholeBands(bytes) && size.height % 8 != 0) continue;
      for (const auto array : {ArrayForm::Linear, ArrayForm::TwoDimensional}) {
        DeclarationForm form;
        form.array = array;
        form.bytes = bytes;
        StringSink text;
        // The array is written under the name x, read back from the text, and its first array is
        // unpacked with the same form. The width is passed in rather than taken from the text.
        ASSERT_EQ(WriteDeclaration(*load.picture, "x", form, text), WriteResult::Written);
        const SourceTextRead read = ReadSourceText(text.text);
        ASSERT_TRUE(read.text.has_value()) << read.problem.what;
        const UnpackedPicture unpacked = UnpackBytes(read.text->arrays[0].values, bytes, size.width);
        ASSERT_TRUE(unpacked.picture.has_value()) << unpacked.problem;
        EXPECT_EQ(DrawingOf(*unpacked.picture), drawing)
            << size.width << "x" << size.height << " " << ::testing::PrintToString(OptionsOf(bytes, array));
      }
    }
  }
}

// Goes header to picture and back through the CLI. Each output format is checked against the
// original drawing or the original header text.
TEST(Decode, EveryPictureFileConvertsBackToTheSameText) {
  TempFolder folder;
  const Drawing drawing = RandomDrawing(11, 16, 3);
  const std::string source = folder.Write("p.bmp", MakeBmp(drawing));
  ASSERT_EQ(RunCli({"--msb-first", "--2d", source, folder.Path("p.h")}).exitCode, 0);

  const auto toBmp = RunCli({"--decode", "--msb-first", folder.Path("p.h"), folder.Path("back.bmp")});
  EXPECT_EQ(toBmp.exitCode, 0);
  EXPECT_EQ(toBmp.err, "Decoded\n");
  const PictureLoad back = LoadPicture(folder.Path("back.bmp"));
  ASSERT_TRUE(back.picture.has_value()) << back.problem;
  EXPECT_EQ(DrawingOf(*back.picture), drawing);
  // With --name p, the header rebuilt from back.bmp is expected to equal p.h byte for byte.
  ASSERT_EQ(RunCli({"--msb-first", "--2d", "--name", "p", folder.Path("back.bmp"), folder.Path("back.h")}).exitCode, 0);
  EXPECT_EQ(ReadText(folder.Path("back.h")), ReadText(folder.Path("p.h")));

  // The capitalised .PBM ending still selects PBM output, and -q leaves stderr empty.
  EXPECT_EQ(RunCli({"--decode", "--msb-first", "-q", folder.Path("p.h"), folder.Path("back.PBM")}).err, "");
  // The expected P4 file is built by hand: the header, then each row packed leftmost pixel first
  // into bit 7, padded to whole bytes. At width 11 each row takes 2 bytes, with pixels 8 to 10 in
  // bits 7 to 5 of the second byte, so 16 rows give 32 bytes.
  std::string pbm = "P4\n11 16\n";
  for (const std::string& row : drawing) {
    for (std::size_t first = 0; first < row.size(); first += 8) {
      unsigned value = 0;
      for (std::size_t b = 0; b < 8 && first + b < row.size(); ++b) {
        if (row[first + b] == '#') value |= 0x80u >> b;
      }
      pbm += static_cast<char>(value);
    }
  }
  EXPECT_EQ(ReadText(folder.Path("back.PBM")), pbm);

  // A PNG file is read back through the picture intake.
  EXPECT_EQ(RunCli({"--decode", "--msb-first", "-q", folder.Path("p.h"), folder.Path("back.png")}).exitCode, 0);
  // The PNG is converted back with --threshold 128 and must give exactly the original header.
  ASSERT_EQ(RunCli({"--threshold", "128", "--msb-first", "--2d", "--name", "p", folder.Path("back.png"),
                    folder.Path("png.h")})
                .exitCode,
            0);
  EXPECT_EQ(ReadText(folder.Path("png.h")), ReadText(folder.Path("p.h")));

  // An output of - sends the preview to standard output. The shell discards stderr so only the
  // preview is captured.
  const auto preview =
      RunProgram(std::string(STRIXEL_CLI_PATH) + " --decode " + Quoted(folder.Path("p.h")) + " - 2>/dev/null");
  EXPECT_EQ(preview.exitCode, 0);
  // One character, a half block or a blank, for each column.
  const std::string firstLine = preview.output.substr(0, preview.output.find('\n'));
  // Counts characters rather than bytes. UTF-8 continuation bytes have 10 as their top two bits,
  // so the remaining bytes each start one character, and the 11 columns give 11.
  EXPECT_EQ(std::count_if(firstLine.begin(), firstLine.end(), [](char c) { return (c & 0xC0) != 0x80; }), 11);
}

TEST(Decode, TheWidthComesFromTheOptionTheSizesOrADefine) {
  TempFolder folder;
  // Each case leaves the width to a different source. The [2][2] bands case makes 2 columns and 2
  // bands, so 16 rows. In rows, {{129}} with no define makes one row of 8 pixels with both end
  // bits set. In the last case --width 4 overrides the sizes, so 4 bytes form one band of 4
  // columns.
  const struct {
    const char* label;
    std::string text;
    std::vector<std::string> options;
    std::string drawing;  // the decoded picture, rows joined by '/'
  } cases[] = {
      {"two-dimensional bands",
       "char x[2][2] = {{1,2},{3,4}};",
       {},
       "#./.#/../../../../../..//#./#./.#/../../../../.."},
      {"two-dimensional columns", "char x[1][2] = {{1,128}};", {"--column-order"}, "#/./././././././//./././././././#"},
      {"a define", "#define x_WIDTH 1\nchar x[] = {1,128};", {}, "#/./././././././//./././././././#"},
      {"rows, a define that fits the sizes",
       "#define x_WIDTH 3\nchar x[2][1] = {{1},{6}};",
       {"--layout", "rows"},
       "#../.##"},
      {"rows, the sizes alone", "char x[1][1] = {{129}};", {"--layout", "rows"}, "#......#"},
      {"the option first",
       "char x[2][2] = {{1,2},{3,4}};",
       {"--width", "4"},
       "#.#./.##./...#/..../..../..../..../...."},
  };
  for (const auto& c : cases) {
    const std::string text = folder.Write("x.h", c.text);
    const auto run = RunCli(Joined(Joined({"--decode"}, c.options), {text, folder.Path("x.pbm")}));
    ASSERT_EQ(run.exitCode, 0) << c.label << ": " << run.err;
    const std::string pbm = ReadText(folder.Path("x.pbm"));
    // The P4 magic and its newline fill the first 3 bytes. The size line ends at the next newline,
    // and the pixel bytes start just after it.
    const std::size_t start = pbm.find('\n', 3) + 1;
    std::istringstream header(pbm.substr(3, start - 3));
    std::uint32_t width = 0, height = 0;
    header >> width >> height;
    std::string drawing;
    // Rows are padded to whole bytes: width 4 takes 1 byte and width 9 takes 2.
    const std::size_t rowBytes = (width + 7) / 8;
    for (std::uint32_t y = 0; y < height; ++y) {
      if (y != 0) drawing += '/';
      for (std::uint32_t x = 0; x < width; ++x) {
        const auto byte = static_cast<unsigned char>(pbm[start + y * rowBytes + x / 8]);
        // Bit 7 of each byte holds the leftmost of its 8 columns.
        drawing += (byte >> (7 - x % 8) & 1) ? '#' : '.';
      }
    }
    // Bands of 8 rows are separated by an empty part for the eye.
    std::string expected = c.drawing;
    // Each "//" loses one slash, so "a//b" becomes "a/b" and matches the plain row string built
    // above.
    for (std::size_t at = expected.find("//"); at != std::string::npos; at = expected.find("//")) expected.erase(at, 1);
    EXPECT_EQ(drawing, expected) << c.label;
  }
}

// Every text failure must exit 6 with the file name and the reason, and must leave the existing
// picture file unchanged.
TEST(Decode, EachProblemHasItsMessageAndLeavesThePictureAlone) {
  TempFolder folder;
  const std::string old = "old picture";
  const struct {
    const char* label;
    std::string text;
    std::vector<std::string> options;
    int exitCode;
    std::string reason;
  } cases[] = {
      {"a value over 255",
       "char x[] = {\n  1, 300 };",
       {"--width", "1"},
       6,
       "line 2, column 6: the value 300 does not fit in a byte"},
      {"an unreadable token",
       "char x[] = { 1, two };",
       {"--width", "1"},
       6,
       "line 1, column 17: cannot read 'two' as a byte value"},
      {"no array", "int x = 1;", {"--width", "1"}, 6, "no array initialiser found"},
      {"no array of that name", "char x[] = {1};", {"--width", "1", "--name", "y"}, 6, "no array named 'y'"},
      {"no width", "char x[] = {1};", {}, 6, "the text does not tell the width; give it with --width W"},
      {"no whole bands",
       "char x[] = {1,2,3};",
       {"--width", "2"},
       6,
       "3 bytes are no whole number of bands of 2 columns"},
      {"no bytes", "char x[] = { };", {"--width", "5"}, 6, "the array holds no bytes, so no picture"},
      {"no whole rows",
       "char x[] = {1,2,3};",
       {"--width", "9", "--layout", "rows"},
       6,
       "3 bytes are no whole number of rows of 2 bytes"},
  };
  for (const auto& c : cases) {
    const std::string text = folder.Write("x.h", c.text);
    // The picture is pre-filled so that a partial or early write would show in the final
    // comparison.
    const std::string picture = folder.Write("x.bmp", old);
    const auto run = RunCli(Joined(Joined({"--decode"}, c.options), {text, picture}));
    EXPECT_EQ(run.exitCode, c.exitCode) << c.label;
    EXPECT_EQ(run.err, "The text cannot be read\n" + text + ": " + c.reason + "\n") << c.label;
    EXPECT_EQ(ReadText(picture), old) << c.label;
  }
  const auto missing = RunCli({"--decode", "--width", "1", folder.Path("none.h"), folder.Path("x.bmp")});
  // A missing text reports the system's error text under the same heading.
  EXPECT_EQ(missing.err, "The text cannot be read\n" + folder.Path("none.h") + ": No such file or directory\n");
  const auto unwritable =
      RunCli({"--decode", "--width", "1", folder.Write("x.h", "char x[] = {1};"), folder.Path("missing/x.bmp")});
  // Exit code 4 marks an output that cannot be written, here because the folder named in the path
  // does not exist.
  EXPECT_EQ(unwritable.exitCode, 4);
  EXPECT_EQ(unwritable.err,
            "The picture cannot be written\n" + folder.Path("missing/x.bmp") + ": No such file or directory\n");
  // An unsupported picture ending is a usage error, with exit 64 and a pointer to --help.
  const auto kind = RunCli({"--decode", "--width", "1", folder.Path("x.h"), folder.Path("x.gif")});
  EXPECT_EQ(kind.exitCode, 64);
  EXPECT_EQ(kind.err,
            "strixel-cli: the picture's name must end in .bmp, .pbm or .png, or be -\nTry 'strixel-cli --help'.\n");
}

// A picture written over the text it comes from would lose the text: one
// picture, or any of several numbered ones, refuses before any is written.
TEST(Decode, NeverWritesOverItsOwnText) {
  TempFolder folder;
  // The define declares two frames of one byte each, so decoding to b.png would write b-0.png and
  // b-1.png.
  const std::string frames = "#define b_FRAME_COUNT 2\nchar b[2][1] = { {1}, {2} };\n";
  const struct {
    const char* label;
    const char* textName;
    std::string text;
    const char* pictureName;
    const char* untouched;  // a numbered picture that must not be written
  } cases[] = {
      {"one picture", "one.bmp", "char x[] = {1};", "one.bmp", nullptr},
      {"the second of two", "b-1.png", frames, "b.png", "b-0.png"},
  };
  for (const auto& c : cases) {
    // The text is saved under a picture's name, so the requested output, or one of its numbered
    // frames, is the text itself.
    const std::string text = folder.Write(c.textName, c.text);
    const auto run = RunCli({"--decode", "--width", "1", text, folder.Path(c.pictureName)});
    EXPECT_EQ(run.exitCode, 4) << c.label;
    EXPECT_NE(run.err.find("it is the same file as the source"), std::string::npos) << c.label << run.err;
    EXPECT_EQ(ReadText(text), c.text) << c.label;
    // b-0.png comes before the clashing b-1.png, so its absence shows the refusal happens before
    // any frame is written.
    if (c.untouched != nullptr) {
      EXPECT_FALSE(std::filesystem::exists(folder.Path(c.untouched))) << c.label;
    }
  }
}

TEST(Check, TellsWhetherAHeaderStillHoldsItsPictureAndWhereNot) {
  TempFolder folder;
  Drawing drawing = RandomDrawing(10, 16, 9);
  const std::string source = folder.Write("logo.bmp", MakeBmp(drawing));
  const std::string header = folder.Path("logo.h");
  // The header is made with --sizes and --type uint8_t, and a check that should pass must repeat
  // these options.
  ASSERT_EQ(RunCli({"--sizes", "--type", "uint8_t", source, header}).exitCode, 0);
  const std::string committed = ReadText(header);

  const auto same = RunCli({"--check", "--sizes", "--type", "uint8_t", source, header});
  EXPECT_EQ(same.exitCode, 0);
  EXPECT_EQ(same.err, "Up to date\n");
  const auto previewed = RunCli({"--check", "--preview=ascii", "-q", "--sizes", "--type", "uint8_t", source, header});
  // The ASCII preview goes to stderr even with -q. The first 11 characters are the 10-column top
  // row and its newline.
  EXPECT_EQ(previewed.err.substr(0, 11), drawing[0] + "\n");
  EXPECT_EQ(RunCli({"--check", "-q", "--sizes", "--type", "uint8_t", source, header}).err, "");

  // Without the matching options the bytes may still agree while the surrounding text differs,
  // which also counts as out of date (exit 5).
  const auto form = RunCli({"--check", source, header});
  EXPECT_EQ(form.exitCode, 5);
  EXPECT_EQ(form.err,
            "Out of date\n" + header + ": the text differs outside the bytes (the name, the form, the line ends)\n");

  // Two pixels are flipped, but only the first in reading order is reported, as column 6, row 11.
  drawing[11][6] = drawing[11][6] == '#' ? '.' : '#';
  drawing[12][2] = drawing[12][2] == '#' ? '.' : '#';
  folder.Write("logo.bmp", MakeBmp(drawing));
  const auto pixel = RunCli({"--check", "--sizes", "--type", "uint8_t", source, header});
  EXPECT_EQ(pixel.exitCode, 5);
  EXPECT_EQ(pixel.err, "Out of date\n" + header + ": differs from " + source + " at pixel 6, 11\n");

  folder.Write("logo.bmp", MakeBmp(RandomDrawing(10, 24, 9)));
  const auto size = RunCli({"--check", "--sizes", "--type", "uint8_t", source, header});
  EXPECT_EQ(size.exitCode, 5);
  // At 10 columns, two bands give 20 bytes and three bands give 30.
  EXPECT_EQ(size.err, "Out of date\n" + header + ": holds 20 bytes where " + source + " makes 30\n");
  // A check never rewrites the header, even when it is out of date.
  EXPECT_EQ(ReadText(header), committed);

  const auto missing = RunCli({"--check", source, folder.Path("none.h")});
  EXPECT_EQ(missing.exitCode, 6);
  EXPECT_EQ(missing.err, "The text cannot be read\n" + folder.Path("none.h") + ": No such file or directory\n");
  const auto noSource = RunCli({"--check", folder.Path("none.bmp"), header});
  // An unreadable source picture exits 1, unlike the 6 used for an unreadable text.
  EXPECT_EQ(noSource.exitCode, 1);
}

TEST(Detect, FindsTheFormOfEverySampleAndTheClosestWhenNoneFits) {
  TempFolder folder;
  const Drawing drawing = RandomDrawing(12, 16, 4);
  const std::string source = folder.Write("p.bmp", MakeBmp(drawing));
  for (const ByteForm& form : EveryByteForm()) {
    // Every form is written as a linear uint8_t array named sample, then detect must name that
    // form.
    std::vector<std::string> options = OptionsOf(form, ArrayForm::Linear);
    ASSERT_EQ(RunCli(Joined(options, {"--type", "uint8_t", "--name", "sample", source, folder.Path("s.h")})).exitCode,
              0);
    const auto run = RunCli({"--detect", source, folder.Path("s.h")});
    EXPECT_EQ(run.exitCode, 0);
    // The expected output always names the layout, then the other options in OptionsOf order. The
    // bare value "rows" does not start with "--", so it is skipped along with "--layout".
    std::string expected = form.layout == ByteLayout::Rows ? "--layout rows" : "--layout columns";
    for (const auto& option : options) {
      if (option.starts_with("--") && option != "--layout") expected += " " + option;
    }
    EXPECT_EQ(run.out, expected + "\n");
    EXPECT_EQ(run.err, "");
  }
  const std::string changed = folder.Write(
      "c.h", "const unsigned char c[] = {" + [&] {
        // The default form's 24 bytes with the first one changed.
        std::string values;
        const PictureLoad load = DecodePicture(PictureKind::Bitmap, MakeBmp(drawing));
        // 12 columns in two 8-row bands make 24 bytes in the default form. Flipping the low bit of
        // the first byte leaves exactly 1 of 24 different.
        auto bytes = *BytesOf(*load.picture, ByteForm{});
        bytes[0] ^= 0x01;
        for (const auto value : bytes) values += std::to_string(value) + ",";
        return values;
      }() + "};");
  const auto none = RunCli({"--detect", source, changed});
  EXPECT_EQ(none.exitCode, 5);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "No byte form gives these bytes\n" + changed +
                          ": the closest is --layout columns, with 1 of 24 bytes different\n");
  const std::string shorter = folder.Write("s.h", "const unsigned char s[] = { 1, 2, 3 };");
  // When the lengths differ, the closest form is described by its byte count instead of a count of
  // differing bytes.
  EXPECT_EQ(RunCli({"--detect", source, shorter}).err,
            "No byte form gives these bytes\n" + shorter +
                ": the closest is --layout columns, which makes 24 bytes where the text holds 3\n");
}

// A run-length coded array is compared by what its code decodes to, and
// its forms are named with --compress rle.
TEST(Detect, ComparesACodedArrayByItsDecodedBytes) {
  TempFolder folder;
  const Drawing drawing = RandomDrawing(12, 16, 4);
  const std::string source = folder.Write("p.bmp", MakeBmp(drawing));
  const std::string coded = folder.Path("c.h");
  ASSERT_EQ(RunCli({"--compress", "rle", "--layout", "rows", "--msb-first", source, coded}).exitCode, 0);
  const auto found = RunCli({"--detect", source, coded});
  EXPECT_EQ(found.exitCode, 0) << found.err;
  // The compression option is named after the byte-form options.
  EXPECT_EQ(found.out, "--layout rows --msb-first --compress rle\n");
  const std::string another = folder.Write("q.bmp", MakeBmp(RandomDrawing(12, 16, 5)));
  const auto other = RunCli({"--detect", another, coded});
  EXPECT_EQ(other.exitCode, 5);
  // The other picture has the same size. In rows, 12 columns take 2 bytes per row, so 16 rows
  // decode to 32 bytes.
  EXPECT_NE(other.err.find(": its run-length code decodes to 32 bytes; the closest is"), std::string::npos)
      << other.err;
}

}  // namespace
}  // namespace strixel

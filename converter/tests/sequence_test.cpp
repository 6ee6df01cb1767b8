// Several pictures in one array: the frames of GIFs made here, the tiles of
// sheets, their coded form, and --check on them.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "array_text.h"
#include "bmp_builder.h"
#include "cli_run.h"
#include "temp_folder.h"
#include "test_pictures.h"

namespace strixel {
namespace {

using Bytes = std::vector<std::uint8_t>;
using intake::testing::EncodeGif;
using intake::testing::GifFrame;
using intake::testing::GifPicture;
using testing::MakeBmp;
using testing::RunCli;
using testing::TempFolder;

// With the columns layout a band of 8 rows packs into one byte per column, so each 4-column frame
// of the animation is 4 bytes, the length of every entry of kShownFrames.
constexpr std::uint32_t kHeight = 8;  // one band: a column of a frame is one byte

// Indices 0 white, 1 black.
const std::vector<intake::Rgb> kBlackAndWhite = {{255, 255, 255}, {0, 0, 0}};

// Whole columns of the 4 x 8 screen from `left`, each of one index.
GifFrame Columns(std::uint32_t left, std::vector<std::uint8_t> columns, int disposal, int delay,
                 int transparentIndex = -1) {
  // Builds one frame of the full screen height; `columns` holds one palette index per column, and
  // transparentIndex stays -1 unless a caller passes one.
  GifFrame frame;
  frame.left = left;
  frame.width = static_cast<std::uint32_t>(columns.size());
  frame.height = kHeight;
  // The indices run row by row: each of the 8 rows repeats the whole `columns` list, so every
  // pixel of a column has that column's index; Columns(1, {0, 0}, ...) gives a frame 2 wide with
  // 16 indices, all white.
  for (std::uint32_t y = 0; y < kHeight; ++y) frame.indices.insert(frame.indices.end(), columns.begin(), columns.end());
  frame.disposal = disposal;
  frame.delay = delay;
  frame.transparentIndex = transparentIndex;
  return frame;
}

// Every disposal, each frame's columns as a viewer shows them:
// 0 all black, kept:                      FF FF FF FF
// 1 the middle white, then background:    FF 00 00 FF
// 2 black and transparent at the right,
//   then the previous canvas back:        FF 00 FF FF
// 3 the left column white, unspecified:   00 00 00 FF
Bytes Animation() {
  // A 4 x 8 screen of four frames. Delays are given in hundredths of a second and come out in
  // milliseconds, so 10, 0, 25 and 100 become the 100, 0, 250 and 1000 of the delay tables below.
  // Frame 2 marks index 0 transparent, so its white right column lets the black of frame 0 show
  // through, while column 1, cleared to white by frame 1's background disposal, stays white. After
  // frame 2 the canvas returns to FF 00 00 FF before frame 3 whitens column 0.
  return EncodeGif(GifPicture{4,
                              kHeight,
                              kBlackAndWhite,
                              {Columns(0, {1, 1, 1, 1}, DISPOSE_DO_NOT, 10), Columns(1, {0, 0}, DISPOSE_BACKGROUND, 0),
                               Columns(2, {1, 0}, DISPOSE_PREVIOUS, 25, 0), Columns(0, {0}, 0, 100)}});
}

// The bytes of each frame as shown, in frame order; a black pixel sets its bit, so an all-black
// column is 0xFF. Tests build expected arrays from it and take its size, 4, as the frame count.
const std::vector<Bytes> kShownFrames = {
    {0xFF, 0xFF, 0xFF, 0xFF}, {0xFF, 0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF, 0xFF}, {0x00, 0x00, 0x00, 0xFF}};

// The values of the first array of a text, flat.
Bytes ArrayValues(const std::string& text) {
  // Cuts the text where the delay table starts, so only the frame array before it is read; with no
  // delay table find gives npos and substr keeps the whole text.
  const SourceTextRead read = ReadSourceText(text.substr(0, text.find("static const unsigned long")));
  EXPECT_TRUE(read.text.has_value()) << text;
  // On a failed read the EXPECT above has already failed the test, and the empty result keeps
  // front() from being called on a text with no arrays.
  return read.text ? read.text->arrays.front().values : Bytes{};
}

// One run of --frames on the animation, named in the test's name by `what`.
struct FramesCase {
  const char* what;
  // The span given to --frames: "all", or FIRST-LAST with frames counted from 0.
  const char* frames;
  std::vector<std::size_t> shown;  // indices into kShownFrames; none when refused
  const char* delays;              // the NAME_delays_ms line
  const char* problem;             // the reason of a refusal
};

class Frames : public ::testing::TestWithParam<FramesCase> {};

TEST_P(Frames, HoldEachFrameAsAViewerShowsItWithItsDelay) {
  const FramesCase& c = GetParam();
  TempFolder folder;
  const std::string gif = folder.Write("anim.gif", Animation());
  // --sizes adds the frame count define and the delay table, --lf gives plain line ends, and "-"
  // sends the text to standard output.
  const auto run = RunCli({"--frames", c.frames, "--sizes", "--lf", "--name", "anim", gif, "-"});
  // An empty `shown` marks a refused span: exit code 1 and the reason on standard error, with no
  // text checked.
  if (c.shown.empty()) {
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
    return;
  }
  ASSERT_EQ(run.exitCode, 0) << run.err;
  Bytes expected;
  // The expected array is the shown frames joined in order; for "1-2" that is FF 00 00 FF FF 00 FF
  // FF.
  for (const std::size_t frame : c.shown) {
    expected.insert(expected.end(), kShownFrames[frame].begin(), kShownFrames[frame].end());
  }
  EXPECT_EQ(ArrayValues(run.out), expected);
  const std::string count = std::to_string(c.shown.size());
  // For two frames the text must hold "#define anim_FRAME_COUNT 2" and a declaration of [2][4],
  // each frame being 4 bytes of one band.
  EXPECT_NE(run.out.find("#define anim_FRAME_COUNT " + count + "\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("static const char anim [" + count + "][4] = { {"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(c.delays), std::string::npos) << run.out;
}

// Frames are numbered 0 to 3, so "2-7" and "4-4" are refused, the first naming the whole span and
// the second the one missing frame; the lambda names each instance after its `what`.
INSTANTIATE_TEST_SUITE_P(
    Spans, Frames,
    ::testing::Values(FramesCase{"All", "all", {0, 1, 2, 3}, "anim_delays_ms[4] = { 100,0,250,1000 };", ""},
                      FramesCase{"TheMiddleTwo", "1-2", {1, 2}, "anim_delays_ms[2] = { 0,250 };", ""},
                      FramesCase{"TheLastAlone", "3-3", {3}, "anim_delays_ms[1] = { 1000 };", ""},
                      FramesCase{"PastTheEnd", "2-7", {}, "", "the GIF has 4 frames, so frames 2 to 7 go past its end"},
                      FramesCase{"OnePastTheEnd", "4-4", {}, "", "the GIF has 4 frames, so there is no frame 4"}),
    [](const auto& named) { return std::string(named.param.what); });

// The whole text for two frames: --type uint8_t brings in stdint.h, and the typedef gets size -1,
// which a C compiler rejects, unless sizeof(anim) equals 2 * (4 * (8 / 8)) * 1 = 8 bytes.
TEST(FramesText, IsTheDeclarationOfEveryFrameWithItsCountAndSizes) {
  TempFolder folder;
  const std::string gif = folder.Write("anim.gif", Animation());
  const auto run = RunCli({"--frames", "0-1", "--sizes", "--lf", "--type", "uint8_t", gif, "-"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "#include <stdint.h>\n"
            "#define anim_WIDTH 4\n"
            "#define anim_HEIGHT 8\n"
            "#define anim_FRAME_COUNT 2\n"
            "static const uint8_t anim [2][4] = { {0xFF,0xFF,0xFF,0xFF},\n"
            "  {0xFF,0x00,0x00,0xFF} };\n"
            "static const unsigned long anim_delays_ms[2] = { 100,0 };\n"
            "typedef char anim_size_check[sizeof(anim) == anim_FRAME_COUNT * (anim_WIDTH * (anim_HEIGHT / 8)) * "
            "sizeof(uint8_t) ? 1 : -1];\n");
}

// Each frame of --frames is what --frame makes of it alone, whatever the
// options do to the picture.
class FramesWithOptions : public ::testing::TestWithParam<std::vector<std::string>> {};

// Converts all frames in one run, then each frame in a run of its own with the same leading
// options, and expects the one array to equal the single arrays joined in frame order.
TEST_P(FramesWithOptions, AreEachFrameConvertedAlone) {
  TempFolder folder;
  const std::string gif = folder.Write("anim.gif", Animation());
  std::vector<std::string> all = GetParam();
  // The options under test come first in both runs, so only --frames and --frame differ between
  // them.
  all.insert(all.end(), {"--frames", "all", gif, "-"});
  const auto frames = RunCli(all);
  ASSERT_EQ(frames.exitCode, 0) << frames.err;
  Bytes alone;
  for (std::size_t frame = 0; frame < kShownFrames.size(); ++frame) {
    std::vector<std::string> one = GetParam();
    one.insert(one.end(), {"--frame", std::to_string(frame), gif, "-"});
    const auto run = RunCli(one);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Bytes values = ArrayValues(run.out);
    alone.insert(alone.end(), values.begin(), values.end());
  }
  EXPECT_EQ(ArrayValues(frames.out), alone);
}

// The cases cover tone, rotation, a crop with a flip, a fit with error-diffusion dithering and a
// byte form; with atkinson the equality means each frame is dithered on its own, with nothing
// carried over from the frame before.
INSTANTIATE_TEST_SUITE_P(Options, FramesWithOptions,
                         ::testing::Values(std::vector<std::string>{"--negate"},
                                           std::vector<std::string>{"--rotate", "180"},
                                           std::vector<std::string>{"--crop", "3x8+1+0", "--flip", "h"},
                                           std::vector<std::string>{"--fit", "2x8", "--dither", "atkinson"},
                                           std::vector<std::string>{"--layout", "rows", "--msb-first", "--2d"}));

// A BMP counts as a picture of one frame for --frames.
TEST(FramesOfOtherPictures, AreTheirOneFrame) {
  TempFolder folder;
  const std::string bmp =
      folder.Write("p.bmp", MakeBmp({"#...", "#...", "#...", "#...", "....", "....", "....", "...#"}));
  const auto one = RunCli({"--frames", "all", "--threshold", "128", bmp, "-"});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  // The least significant bit is the top row: column 0, black in rows 0 to 3, gives 0x0F, and
  // column 3, black only in row 7, gives 0x80.
  EXPECT_EQ(ArrayValues(one.out), (Bytes{0x0F, 0x00, 0x00, 0x80}));
  // With one frame, a span ending at 2 is refused, and the message names that frame rather than
  // the span.
  const auto past = RunCli({"--frames", "0-2", "--threshold", "128", bmp, "-"});
  EXPECT_EQ(past.exitCode, 1);
  EXPECT_NE(past.err.find("the BMP has 1 frame, so there is no frame 2"), std::string::npos) << past.err;
}

// A sheet of 16 x 16: ink in the top left and the bottom right tiles.
const testing::Drawing kSheet = {
    "#...............", ".#..............", "..#.............", "...#............",
    "....#...........", ".....#..........", "......#.........", ".......#........",
    "................", "................", "................", "................",
    "................", "................", "................", "...............#",
};

// One run of --tiles on kSheet; `options` come before --lf, the sheet and "-".
struct TilesCase {
  const char* what;
  std::vector<std::string> options;
  // The expected exit code: 0 converted, 1 a refused picture, 3 a height not in bands of 8, 64
  // wrong usage.
  int exitCode;
  const char* expected;  // a line of the text, or of the refusal
};

class Tiles : public ::testing::TestWithParam<TilesCase> {};

// Output and error text are searched together, so `expected` can be a line of the array text or of
// the refusal.
TEST_P(Tiles, CutTheSheetLeftToRightThenTopToBottom) {
  const TilesCase& c = GetParam();
  TempFolder folder;
  const std::string sheet = folder.Write("sheet.bmp", MakeBmp(kSheet));
  std::vector<std::string> arguments = c.options;
  arguments.insert(arguments.end(), {"--lf", sheet, "-"});
  const auto run = RunCli(arguments);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  EXPECT_NE((run.out + run.err).find(c.expected), std::string::npos) << run.out << run.err;
}

// Tiles go left to right, then down: in "Four" tile 0 holds the diagonal, one bit per column from
// 0x01 to 0x80, and tile 3 holds only the pixel at 15, 15, column 7 and row 7 of that tile, so
// 0x80 last. With --skip-empty the blank tiles 1 and 2 are dropped and sheet_tile_index maps each
// of the 4 places to its stored tile or -1. In rows layout a 16-wide tile row is two bytes, so a
// 16 x 4 tile is 8 bytes and the sheet makes 4 of them.
INSTANTIATE_TEST_SUITE_P(
    Sheets, Tiles,
    ::testing::Values(
        TilesCase{"Four",
                  {"--tiles", "8x8"},
                  0,
                  "#define sheet_TILE_COUNT 4\nstatic const char sheet [4][8] = { "
                  "{0x01,0x02,0x04,0x08,0x10,0x20,0x40,0x80},\n  "
                  "{0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00},\n  "
                  "{0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00},\n  "
                  "{0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x80} };\n"},
        TilesCase{"BlankOnesLeftOut",
                  {"--tiles", "8x8", "--skip-empty"},
                  0,
                  "#define sheet_TILE_COUNT 2\n#define sheet_TILE_COLUMNS 2\n#define sheet_TILE_ROWS 2\n"
                  "static const char sheet [2][8] = { {0x01,0x02,0x04,0x08,0x10,0x20,0x40,0x80},\n  "
                  "{0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x80} };\n"
                  "static const short sheet_tile_index[4] = { 0,-1,-1,1 };\n"},
        TilesCase{"WideTiles", {"--tiles", "16x8", "--skip-empty"}, 0, "sheet_tile_index[2] = { 0,1 };"},
        TilesCase{"NotAcross", {"--tiles", "5x8"}, 1, "a sheet of 16 x 16 pixels is no whole number of tiles of 5 x 8"},
        TilesCase{"NotDown", {"--tiles", "8x3"}, 1, "a sheet of 16 x 16 pixels is no whole number of tiles of 8 x 3"},
        TilesCase{"BandsCutInTwo", {"--tiles", "8x4"}, 3, "The bitmap height (4) is not divisile by 8"},
        TilesCase{"RowsTakeAnyHeight",
                  {"--tiles", "16x4", "--layout", "rows"},
                  0,
                  "sheet [4][8] = { {0x01,0x00,\n  0x02,0x00,\n  0x04,0x00,\n  0x08,0x00},\n  {0x10,0x00,"},
        TilesCase{"EveryTileBlank",
                  {"--tiles", "8x8", "--skip-empty", "--threshold", "0"},
                  1,
                  "every tile of the sheet is blank"},
        TilesCase{"NotInAHeaderOfSeveral",
                  {"--tiles", "8x8", "--output", "several.h"},
                  64,
                  "--frames and --tiles make one array of one source; not with --output"},
        TilesCase{"SkipEmptyAlone", {"--skip-empty"}, 64, "--skip-empty goes with --tiles"},
        TilesCase{
            "DitherLooksAcrossTiles", {"--tiles", "8x8", "--dither", "bayer4"}, 64, "--tiles takes a fixed threshold"}),
    [](const auto& named) { return std::string(named.param.what); });

// A sheet that needs the intake is told of an option that works with
// --tiles, and that option then converts it.
TEST(TilesOfAPicture, AreHintedAtAThresholdThatTilesTake) {
  // The sheet's bytes are a bitmap but the name ends in .png, so it needs the intake; the hint
  // offers a fixed threshold, the kind that --tiles accepts, and the same run with it converts.
  TempFolder folder;
  const std::string sheet = folder.Write("sheet.png", MakeBmp(kSheet));
  const auto hinted = RunCli({"--tiles", "8x8", sheet, "-"});
  EXPECT_EQ(hinted.exitCode, 1);
  EXPECT_NE(hinted.err.find("add --threshold 128 to convert it"), std::string::npos) << hinted.err;
  EXPECT_EQ(RunCli({"--tiles", "8x8", "--threshold", "128", sheet, "-"}).exitCode, 0);
}

// Each tile's bytes are what converting its part of the sheet alone gives.
TEST(TilesOfAPicture, AreTheirPartsConvertedAlone) {
  TempFolder folder;
  const std::string sheet = folder.Write("sheet.bmp", MakeBmp(kSheet));
  // The first tile of the turned sheet is cut from left 0, top 8 of the sheet as drawn and the
  // last from left 8, top 0; the blank tiles are compared too, as no --skip-empty is given.
  const auto tiles = RunCli({"--tiles", "8x8", "--threshold", "100", "--negate", "--rotate", "90", sheet, "-"});
  ASSERT_EQ(tiles.exitCode, 0) << tiles.err;
  Bytes alone;
  // The crop comes before the turn: the tiles of the turned sheet in their
  // order, each cut from the sheet as it was.
  for (const char* crop : {"8x8+0+8", "8x8+0+0", "8x8+8+8", "8x8+8+0"}) {
    const auto run = RunCli({"--crop", crop, "--threshold", "100", "--negate", "--rotate", "90", sheet, "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Bytes values = ArrayValues(run.out);
    alone.insert(alone.end(), values.begin(), values.end());
  }
  EXPECT_EQ(ArrayValues(tiles.out), alone);
}

// A conversion whose written text is then edited for --check; `source` picks which of the two
// pictures is converted.
struct CheckCase {
  const char* what;
  std::vector<std::string> options;
  const char* source;    // "anim.gif" or "sheet.bmp"
  std::string from, to;  // the change to the written text
  const char* reason;
};

class SequenceCheck : public ::testing::TestWithParam<CheckCase> {};

// Writes both pictures, converts with `options`, checks the untouched text for exit 0, then
// replaces the first `from` with `to` in the header and checks again, expecting exit 5 and exactly
// the headline, the header's path and the reason.
TEST_P(SequenceCheck, PassesOnWhatWasWrittenAndTellsWhereItDiffers) {
  const CheckCase& c = GetParam();
  TempFolder folder;
  folder.Write("anim.gif", Animation());
  folder.Write("sheet.bmp", MakeBmp(kSheet));
  const std::string header = folder.Path("out.h");
  std::vector<std::string> arguments = c.options;
  // -q keeps the conversion's success message off standard error.
  arguments.insert(arguments.end(), {"-q", folder.Path(c.source), header});
  ASSERT_EQ(RunCli(arguments).exitCode, 0);
  // --check goes in front of the very same arguments, so both checks compare against the
  // conversion that wrote the text.
  arguments.insert(arguments.begin(), "--check");
  const auto same = RunCli(arguments);
  EXPECT_EQ(same.exitCode, 0) << same.err;
  std::string text = testing::ReadText(header);
  const auto at = text.find(c.from);
  // `from` must occur in the written text, or the edit would change nothing and the second check
  // would pass.
  ASSERT_NE(at, std::string::npos) << text;
  folder.Write("out.h", text.replace(at, c.from.size(), c.to));
  const auto differs = RunCli(arguments);
  EXPECT_EQ(differs.exitCode, 5);
  std::string reason = c.reason;
  // The word SOURCE, 6 letters, is replaced by the source's full path, which the message quotes.
  if (const auto source = reason.find("SOURCE"); source != std::string::npos) {
    reason.replace(source, 6, folder.Path(c.source));
  }
  EXPECT_EQ(differs.err, "Out of date\n" + header + ": " + reason + "\n");
}

// In AFramePixel 0xFF becomes 0xFB, clearing bit 2 of column 2 of frame 2, so pixel 2, 2 (column,
// row) differs; in ACodedFrame 0x7F clears bit 7 of 0xFF, row 7 of column 0; in ATilePixel 0x81
// sets bit 0 of the last column of the second stored tile, pixel 7, 0. Dropping the last frame,
// with the CRLF line end written when no --lf is given, leaves 3 frames of 4 bytes, 12 where 16
// are made; a changed delay is reported only as a difference outside the bytes.
INSTANTIATE_TEST_SUITE_P(
    Changes, SequenceCheck,
    ::testing::Values(
        CheckCase{"AFramePixel",
                  {"--frames", "all"},
                  "anim.gif",
                  "{0xFF,0x00,0xFF,0xFF}",
                  "{0xFF,0x00,0xFB,0xFF}",
                  "frame 2 differs from SOURCE at pixel 2, 2"},
        CheckCase{"ADelay",
                  {"--frames", "all", "--sizes"},
                  "anim.gif",
                  "100,0,250",
                  "100,0,260",
                  "the text differs outside the bytes (the name, the form, the line ends, the tables beside the "
                  "array)"},
        CheckCase{"AFrameLess",
                  {"--frames", "all"},
                  "anim.gif",
                  ",\r\n  {0x00,0x00,0x00,0xFF}",
                  "",
                  "holds 12 bytes where SOURCE makes 16"},
        CheckCase{"ACodedFrame",
                  {"--frames", "all", "--compress", "rle"},
                  "anim.gif",
                  "0x81,0xFF",
                  "0x81,0x7F",
                  "frame 0 differs from SOURCE at pixel 0, 7"},
        CheckCase{"ATilePixel",
                  {"--tiles", "8x8", "--skip-empty"},
                  "sheet.bmp",
                  "0x00,0x80} }",
                  "0x00,0x81} }",
                  "tile 1 differs from SOURCE at pixel 7, 0"}),
    [](const auto& named) { return std::string(named.param.what); });

// The animation and the sheet in the folder, and the text that `options`
// make of `source` (either of them) with --sizes.
bool WroteText(const TempFolder& folder, const std::vector<std::string>& options, const std::string& source,
               const std::string& header) {
  // Writes both pictures into the folder and converts `source` with `options`, -q and --sizes into
  // `header`; true only when that conversion exits 0.
  folder.Write("anim.gif", Animation());
  folder.Write("sheet.bmp", MakeBmp(kSheet));
  std::vector<std::string> convert = options;
  convert.insert(convert.end(), {"-q", "--sizes", folder.Path(source), folder.Path(header)});
  return RunCli(convert).exitCode == 0;
}

// A text holding several pictures and, for each, the options that make that picture on its own
// from the same source.
struct DecodeCase {
  const char* what;
  std::vector<std::string> options;  // the byte form and what makes the pictures
  const char* source;
  std::vector<std::vector<std::string>> alone;  // what makes each picture alone
};

class SequenceDecode : public ::testing::TestWithParam<DecodeCase> {};

// --decode writes each picture to a file of its own, numbered, just as it
// decodes the same picture converted alone.
TEST_P(SequenceDecode, WritesEachPictureAsItsOwnArrayDecodes) {
  const DecodeCase& c = GetParam();
  TempFolder folder;
  // The combined text all.h is written first; its one decode must give one file per picture.
  ASSERT_TRUE(WroteText(folder, c.options, c.source, "all.h"));
  std::vector<std::string> form;
  // Decoding needs the byte form the text was written in: --compress and --layout are copied with
  // the value after them, --msb-first alone; every other option, --2d among them, is left out.
  for (const std::string_view option : {"--compress", "--layout", "--msb-first"}) {
    const auto at = std::find(c.options.begin(), c.options.end(), option);
    if (at == c.options.end()) continue;
    form.push_back(*at);
    if (option != "--msb-first") form.push_back(*(at + 1));
  }
  std::vector<std::string> decode = form;
  decode.insert(decode.begin(), "--decode");
  // Given all.pbm, the decoder writes all-0.pbm, all-1.pbm and so on, one per picture, which the
  // loop below reads.
  decode.insert(decode.end(), {"-q", folder.Path("all.h"), folder.Path("all.pbm")});
  const auto decoded = RunCli(decode);
  ASSERT_EQ(decoded.exitCode, 0) << decoded.err;
  for (std::size_t index = 0; index < c.alone.size(); ++index) {
    const std::string number = std::to_string(index);
    std::vector<std::string> one = c.alone[index];
    one.insert(one.end(), {"-q", "--sizes", folder.Path(c.source), folder.Path("one" + number + ".h")});
    ASSERT_EQ(RunCli(one).exitCode, 0);
    // The same decode arguments without their last two paths, so each single text is decoded in
    // the same byte form as the combined one.
    std::vector<std::string> decodeOne(decode.begin(), decode.end() - 2);
    decodeOne.insert(decodeOne.end(), {folder.Path("one" + number + ".h"), folder.Path("one" + number + ".pbm")});
    ASSERT_EQ(RunCli(decodeOne).exitCode, 0);
    EXPECT_EQ(testing::ReadText(folder.Path("all-" + number + ".pbm")),
              testing::ReadText(folder.Path("one" + number + ".pbm")))
        << index;
  }
  // No file past the last index, so the decoder made no more pictures than the case lists.
  EXPECT_FALSE(std::filesystem::exists(folder.Path("all-" + std::to_string(c.alone.size()) + ".pbm")));
}

// One option list per frame of the animation, 4 in all, each being `options` followed by --frame
// and the frame's number.
std::vector<std::vector<std::string>> EachFrame(const std::vector<std::string>& options) {
  std::vector<std::vector<std::string>> frames;
  for (std::size_t frame = 0; frame < kShownFrames.size(); ++frame) {
    frames.push_back(options);
    frames.back().insert(frames.back().end(), {"--frame", std::to_string(frame)});
  }
  return frames;
}

// With --skip-empty only the two tiles with ink are stored, so TilesLeftOut compares them with
// crops of the top-left and bottom-right 8 x 8 parts.
INSTANTIATE_TEST_SUITE_P(
    Forms, SequenceDecode,
    ::testing::Values(
        DecodeCase{"Frames", {"--frames", "all"}, "anim.gif", EachFrame({})},
        DecodeCase{"FramesIn2d", {"--frames", "all", "--2d"}, "anim.gif", EachFrame({"--2d"})},
        DecodeCase{
            "FramesCoded", {"--frames", "all", "--compress", "rle"}, "anim.gif", EachFrame({"--compress", "rle"})},
        DecodeCase{"FramesInRows",
                   {"--frames", "all", "--layout", "rows", "--msb-first"},
                   "anim.gif",
                   EachFrame({"--layout", "rows", "--msb-first"})},
        DecodeCase{"TilesLeftOut",
                   {"--tiles", "8x8", "--skip-empty", "--threshold", "128"},
                   "sheet.bmp",
                   {{"--crop", "8x8+0+0", "--threshold", "128"}, {"--crop", "8x8+8+8", "--threshold", "128"}}}),
    [](const auto& named) { return std::string(named.param.what); });

// Defines that lie about the pictures are named as they are: a product past
// what is decoded, a value past 64 bits.
TEST(SequenceDecode, NamesTheDefineThatLies) {
  TempFolder folder;
  // Two coded bytes; each case puts different defines before them, and --width 8 gives the picture
  // width the decode uses.
  const std::string code = "const unsigned char b[] = { 0x81,1 };\n";
  // 2 * 200000000 = 400000000 bytes passes the 268435456-byte limit; 99999999999999999999999 is
  // past 2^64, about 1.8e19; and a frame count with no b_SIZE beside it leaves the picture size
  // unknown.
  const struct {
    std::string defines;
    std::string reason;
  } cases[] = {
      {"#define b_FRAME_COUNT 2\n#define b_SIZE 200000000\n",
       "2 pictures of b_SIZE (200000000 bytes) make more than the 268435456 bytes that are decoded"},
      {"#define b_FRAME_COUNT 2\n#define b_SIZE 99999999999999999999999\n",
       "b_SIZE is no whole number that fits in 64 bits"},
      {"#define b_FRAME_COUNT 2\n", "the text does not define b_SIZE"},
  };
  // Each case rewrites b.h and expects exit code 6 with the headline, the path and the reason.
  for (const auto& c : cases) {
    const std::string text = folder.Write("b.h", c.defines + code);
    const auto run = RunCli({"--decode", "--compress", "rle", "--width", "8", text, "-"});
    EXPECT_EQ(run.exitCode, 6) << c.reason;
    EXPECT_EQ(run.err, "The text cannot be read\n" + text + ": " + c.reason + "\n");
  }
}

struct DetectCase {
  const char* what;
  std::vector<std::string> written;  // the options of the text
  std::vector<std::string> picture;  // what --detect is given
  const char* source;
  int exitCode;
  const char* shown;  // on standard output, or in the reason
};

class SequenceDetect : public ::testing::TestWithParam<DetectCase> {};

// --detect is given the picture options and the source, and prints the byte form options that make
// the text; the expected text is searched in output and error together.
TEST_P(SequenceDetect, FindsTheFormOfEveryPictureTogether) {
  const DetectCase& c = GetParam();
  TempFolder folder;
  ASSERT_TRUE(WroteText(folder, c.written, c.source, "text.h"));
  std::vector<std::string> detect = c.picture;
  detect.insert(detect.begin(), "--detect");
  detect.insert(detect.end(), {folder.Path(c.source), folder.Path("text.h")});
  const auto run = RunCli(detect);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  EXPECT_NE((run.out + run.err).find(c.shown), std::string::npos) << run.out << run.err;
}

// "Frames" finds the rows form written; with --invert among the written options, detect reports it
// beside the columns layout; "0-2" gives 3 frames of 4 bytes, 12 where the text holds 16, so the
// run exits 5.
INSTANTIATE_TEST_SUITE_P(Texts, SequenceDetect,
                         ::testing::Values(DetectCase{"Frames",
                                                      {"--frames", "all", "--layout", "rows", "--msb-first"},
                                                      {"--frames", "all"},
                                                      "anim.gif",
                                                      0,
                                                      "--layout rows --msb-first\n"},
                                           DetectCase{"TilesLeftOut",
                                                      {"--tiles", "8x8", "--skip-empty", "--invert"},
                                                      {"--tiles", "8x8", "--skip-empty"},
                                                      "sheet.bmp",
                                                      0,
                                                      "--layout columns --invert\n"},
                                           DetectCase{"FewerFrames",
                                                      {"--frames", "all"},
                                                      {"--frames", "0-2"},
                                                      "anim.gif",
                                                      5,
                                                      "which makes 12 bytes where the text holds 16"}),
                         [](const auto& named) { return std::string(named.param.what); });

}  // namespace
}  // namespace strixel

// Inputs made to cost far more than their size, each run through
// strixel-cli in a child process whose address space is bounded: the exit
// status and the reason it gives show that each is refused, or converted,
// early and cheaply. A row is an input, the arguments around it and what
// the run must give; a new hostile input is one more row.
#include <gtest/gtest.h>

#include "child_process.h"
#include "cli_run.h"
#include "temp_folder.h"
#include "test_pictures.h"

namespace strixel {
namespace {

using intake::testing::Bytes;
using intake::testing::ToBytes;
using testing::MakeBitmapFile;

// Stand in the arguments for the input's path and for a path to write to.
constexpr const char* kInput = "INPUT";
constexpr const char* kOutput = "OUTPUT";
// Well above what any row needs, far below what the inputs once took.
constexpr rlim_t kMostAddressSpace = rlim_t{256} << 20;

struct HostileCase {
  const char* name;
  std::string fileName;
  Bytes bytes;
  std::vector<std::string> arguments;
  int exitCode;
  std::string reason;  // what standard error must hold
};

struct Paths {
  std::string input, output;
};

// strixel-cli on the arguments with the paths in place of kInput and
// kOutput: its exit status, a line end and what it wrote to standard error.
std::string RunWithInput(const std::vector<std::string>& arguments, const Paths& paths) {
  std::vector<std::string> withPaths = arguments;
  for (auto& argument : withPaths) {
    if (argument == kInput) argument = paths.input;
    if (argument == kOutput) argument = paths.output;
  }
  const testing::CliRun run = testing::RunCli(withPaths);
  return std::to_string(run.exitCode) + "\n" + run.err;
}

// The address sanitizer reserves more address space than the bound, so
// there the run is only checked for its outcome.
std::string RunBounded(const std::vector<std::string>& arguments, const Paths& paths) {
#if defined(__SANITIZE_ADDRESS__)
  return RunWithInput(arguments, paths);
#else
  return testing::RunUnderLimit(RLIMIT_AS, kMostAddressSpace, [&] { return RunWithInput(arguments, paths); });
#endif
}

std::vector<intake::testing::OneColourFrame> NineBigFramesAt(std::uint16_t left, std::uint16_t top) {
  constexpr std::uint16_t kSide = 16384;
  std::vector<intake::testing::OneColourFrame> frames = {{0, 0, 8, 8}};
  frames.insert(frames.end(), 9, {left, top, kSide, kSide});
  return frames;
}

Bytes PngWithTextChunks(int count) {
  intake::testing::PngPicture picture;
  picture.width = picture.height = 8;
  picture.samples.assign(64, 0);
  const Bytes text = ToBytes(std::string("Comment\0a few words", 19));
  return intake::testing::InsertPngChunks(intake::testing::EncodePng(picture), "IDAT",
                                          intake::testing::RepeatedPngChunk("tEXt", text, count));
}

// A run-length bitmap of 16384 x 16384 pixels (by default) in 64 bytes: the
// end-of-picture code at once, every pixel left to the background.
Bytes RunLengthBomb(std::int32_t width = 16384, std::int32_t height = 16384) {
  constexpr std::uint32_t kRunLength8 = 1;
  const Bytes endOfPicture = {0x00, 0x01};
  return MakeBitmapFile({40, width, height, 8, kRunLength8, {0x000000, 0xFFFFFF}, {}, endOfPicture});
}

std::vector<HostileCase> HostileCases() {
  const std::vector<std::string> convert = {"--threshold", "128", kInput, kOutput};
  const std::vector<std::string> lastFrame = {"--threshold", "128", "--frame", "9", kInput, kOutput};
  return {
      {"a progressive JPEG of 1000 scans over 16384 x 16384 pixels", "scans.jpg",
       intake::testing::HandMadeProgressiveJpeg({16384, 16384, 1, 999}), convert, 1,
       "a JPEG of several scans needs 805306368 bytes for 16384 x 16384 pixels"},
      {"a progressive JPEG of three colours over 16384 x 16384 pixels in 150 bytes", "colours.jpg",
       intake::testing::HandMadeProgressiveJpeg({16384, 16384, 3, 1}), convert, 1,
       "16384 x 16384 pixels is more than the limit of 5292032 pixels that a file of 160 bytes may hold"},
      {"a progressive JPEG of 1000 scans within the limit", "within.jpg",
       intake::testing::HandMadeProgressiveJpeg({4096, 4096, 1, 999}), convert, 1,
       "a JPEG file of more than 100 scans"},
      {"a PNM header with no data", "header.pgm", ToBytes("P5 134000000 1 255\n"), convert, 1,
       "134000000 x 1 pixels is more than the limit of 635648 pixels that a file of 19 bytes may hold"},
      {"GIF frames off the canvas", "off.gif", intake::testing::OneColourGif(8, 8, NineBigFramesAt(8, 8)), lastFrame, 0,
       "Converted"},
      {"GIF frames over the canvas", "over.gif", intake::testing::OneColourGif(8, 8, NineBigFramesAt(0, 0)), lastFrame,
       1, "the frames up to GIF frame 1 have 268435520 pixels to decode, more than the limit of 268435456"},
      {"every frame of a GIF whose frames are one pixel",
       "frames.gif",
       intake::testing::OneColourGif(1024, 1024, {{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}}),
       {"--threshold", "128", "--frames", "all", kInput, kOutput},
       1,
       "the frames up to GIF frame 2 have 3145728 pixels, more than the limit of 2352896 pixels that a file of 71 "
       "bytes may hold"},
      {"a one-bit bitmap of 16384 x 16384 pixels without them, in tiles",
       "tiles.bmp",
       MakeBitmapFile({40, 16384, 16384, 1, 0, {0x000000, 0xFFFFFF}, {}, {}}),
       {"--tiles", "8192x8192", kInput, kOutput},
       1,
       "the pixel rows run past the end of the file"},
      {"a PNG with 5000 text chunks", "text.png", PngWithTextChunks(5000), convert, 0, "Converted"},
      {"a run-length bitmap of 16384 x 16384 pixels in 64 bytes", "bomb.bmp", RunLengthBomb(), convert, 1,
       "16384 x 16384 pixels is more than the limit of 2121728 pixels that a file of 64 bytes may hold"},
      {"the destination is the source",
       "same.bmp",
       RunLengthBomb(),
       {kInput, kInput},
       4,
       "The destination is the source picture"},
      {"a name that adds a line of code",
       "name.bmp",
       RunLengthBomb(),
       {"--name", "x [] = {0};\n#include \"/etc/passwd\"\nstatic char y", kInput, kOutput},
       64,
       "holds a control character"},
  };
}

TEST(HostileInput, EachIsRefusedOrConvertedInBoundedMemory) {
  testing::TempFolder folder;
  for (const HostileCase& c : HostileCases()) {
    const std::string said = RunBounded(c.arguments, {folder.Write(c.fileName, c.bytes), folder.Path("out.h")});
    const std::size_t lineEnd = said.find('\n');
    EXPECT_EQ(said.substr(0, lineEnd), std::to_string(c.exitCode)) << c.name << ": " << said;
    EXPECT_NE(said.find(c.reason, lineEnd), std::string::npos) << c.name << ": " << said;
  }
}

// A picture read by the intake may make no more pixels, and no more text,
// than its file could hold, compressed as tightly as any of its formats can
// be; a picture fitted to a size the user chose is bounded by that size.
TEST(StrixelCli, AnyPictureBoundsItsTextByItsFile) {
  testing::TempFolder folder;
  const std::string bomb = folder.Write("bomb.bmp", RunLengthBomb());
  const auto huge = testing::RunCli({"--threshold", "128", bomb, folder.Path("bomb.h")});
  EXPECT_EQ(huge.exitCode, 1);
  EXPECT_EQ(huge.err, "Invalid input file name or file is not valid bitmap\n" + bomb +
                          ": 16384 x 16384 pixels is more than the limit of 2121728 pixels that a file of 64 bytes "
                          "may hold\n");
  EXPECT_FALSE(std::filesystem::exists(folder.Path("bomb.h")));
  EXPECT_EQ(testing::RunCli({"--threshold", "128", "--fit", "64x64", bomb, folder.Path("fit.h")}).exitCode, 0);

  // Within the pixels, but a row a line of text: 1000000 rows of "{0x00}",
  // with 999999 line breaks of 5 between them.
  const std::string tall = folder.Write("tall.bmp", RunLengthBomb(1, 1000000));
  const auto rows = testing::RunCli({"--threshold", "128", "--layout", "rows", "--2d", tall, folder.Path("tall.h")});
  EXPECT_EQ(rows.exitCode, 1);
  EXPECT_EQ(rows.err, "Invalid input file name or file is not valid bitmap\n" + tall +
                          ": a picture of 1 x 1000000 pixels would make 10999995 bytes of text from a file of 64 "
                          "bytes\n");
  EXPECT_FALSE(std::filesystem::exists(folder.Path("tall.h")));
}

}  // namespace
}  // namespace strixel

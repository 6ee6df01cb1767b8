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

std::vector<HostileCase> HostileCases() {
  const std::vector<std::string> convert = {"--threshold", "128", kInput, kOutput};
  const std::vector<std::string> lastFrame = {"--threshold", "128", "--frame", "9", kInput, kOutput};
  return {
      {"a progressive JPEG of 1000 scans over 16384 x 16384 pixels", "scans.jpg",
       intake::testing::HandMadeProgressiveJpeg({16384, 16384, 1, 999}), convert, 1,
       "a JPEG of several scans needs 805306368 bytes for 16384 x 16384 pixels"},
      {"a progressive JPEG of three colours over 16384 x 16384 pixels in 150 bytes", "colours.jpg",
       intake::testing::HandMadeProgressiveJpeg({16384, 16384, 3, 1}), convert, 1,
       "a JPEG of several scans needs 1879048192 bytes for 16384 x 16384 pixels"},
      {"a progressive JPEG of 1000 scans within the limit", "within.jpg",
       intake::testing::HandMadeProgressiveJpeg({4096, 4096, 1, 999}), convert, 1,
       "a JPEG file of more than 100 scans"},
      {"a PNM header with no data", "header.pgm", ToBytes("P5 134000000 1 255\n"), convert, 1,
       "a PNM file that ends inside its image data"},
      {"GIF frames off the canvas", "off.gif", intake::testing::OneColourGif(8, 8, NineBigFramesAt(8, 8)), lastFrame, 0,
       "Converted"},
      {"GIF frames over the canvas", "over.gif", intake::testing::OneColourGif(8, 8, NineBigFramesAt(0, 0)), lastFrame,
       1, "the frames up to GIF frame 1 have 268435520 pixels to decode, more than the limit of 268435456"},
      {"a PNG with 5000 text chunks", "text.png", PngWithTextChunks(5000), convert, 0, "Converted"},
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

}  // namespace
}  // namespace strixel

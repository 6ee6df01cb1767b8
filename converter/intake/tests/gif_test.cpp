#include <gif_lib.h>

#include <variant>

#include "decoding.h"

namespace strixel::intake {
namespace {

using testing::Bytes;
using testing::Decoded;
using testing::EncodeGif;
using testing::GifFrame;
using testing::GifPicture;
using testing::Refusal;
using testing::RefusalOf;

using Luma = std::vector<std::uint8_t>;

// Indices 0 white, 1 black, 2 red (luma 76), 3 green (luma 150).
const std::vector<Rgb> kPalette = {{255, 255, 255}, {0, 0, 0}, {255, 0, 0}, {0, 255, 0}};
constexpr Rgb kBlue{0, 0, 255};  // luma 29

GifFrame Frame(std::uint32_t left, std::uint32_t width, std::vector<std::uint8_t> indices, int disposal = 0,
               int transparentIndex = -1) {
  GifFrame frame;
  frame.left = left;
  frame.width = width;
  frame.height = static_cast<std::uint32_t>(indices.size()) / width;
  frame.indices = std::move(indices);
  frame.disposal = disposal;
  frame.transparentIndex = transparentIndex;
  return frame;
}

// A 4 x 1 animation: black everywhere and kept; red over the middle, then
// cleared; green and a transparent pixel on the right, then undone; a red
// pixel at the left.
GifPicture Animation() {
  return {4,
          1,
          kPalette,
          {Frame(0, 4, {1, 1, 1, 1}, DISPOSE_DO_NOT), Frame(1, 2, {2, 2}, DISPOSE_BACKGROUND),
           Frame(2, 2, {3, 0}, DISPOSE_PREVIOUS, 0), Frame(0, 1, {2})}};
}

TEST(Gif, TheFirstFrameShowsItsColoursAndItsTransparencyShowsTheBackground) {
  GifPicture picture{3, 2, kPalette, {Frame(0, 3, {0, 1, 2, 3, 3, 1}, 0, 3)}};
  EXPECT_EQ(Decoded(EncodeGif(picture)).luma, (Luma{255, 0, 76, 255, 255, 0}));
  IntakeOptions onBlue;
  onBlue.background = kBlue;
  EXPECT_EQ(Decoded(EncodeGif(picture), onBlue).luma, (Luma{255, 0, 76, 29, 29, 0}));
}

TEST(Gif, FrameNIsTheFramesUpToItComposedWithTheirDisposals) {
  const Bytes gif = EncodeGif(Animation());
  const std::vector<Luma> shown = {{0, 0, 0, 0}, {0, 76, 76, 0}, {0, 255, 150, 0}, {76, 255, 255, 0}};
  for (std::uint32_t frame = 0; frame < shown.size(); ++frame) {
    IntakeOptions options;
    options.frame = frame;
    EXPECT_EQ(Decoded(gif, options).luma, shown[frame]) << "frame " << frame;
  }
  // What is cleared, and what was never drawn, is the user's background.
  IntakeOptions onBlue;
  onBlue.background = kBlue;
  onBlue.frame = 2;
  EXPECT_EQ(Decoded(gif, onBlue).luma, (Luma{0, 29, 150, 0}));
}

TEST(Gif, InterlacedFramesPutEachRowInItsPlace) {
  GifFrame frame = Frame(0, 2, {});
  frame.height = 10;
  frame.interlaced = true;
  Luma expected;
  const std::uint8_t rowLuma[] = {255, 0, 76, 150};
  for (std::uint8_t y = 0; y < frame.height; ++y) {
    const auto index = static_cast<std::uint8_t>(y * 3 % 4);
    frame.indices.insert(frame.indices.end(), {index, index});
    expected.insert(expected.end(), {rowLuma[index], rowLuma[index]});
  }
  EXPECT_EQ(Decoded(EncodeGif({2, 10, kPalette, {frame}})).luma, expected);
}

// A screen smaller than the first frame grows to hold it; later frames are
// cut at the edge.
TEST(Gif, FramesOutsideTheScreenAreCutAtItsEdge) {
  GifFrame first = Frame(0, 3, {1, 1, 1, 1, 1, 1});
  GifPicture picture{2, 1, kPalette, {first, Frame(2, 3, {2, 2, 2})}};
  const LumaImage start = Decoded(EncodeGif(picture));
  EXPECT_EQ(start.width, 3u);
  EXPECT_EQ(start.height, 2u);
  IntakeOptions second;
  second.frame = 1;
  EXPECT_EQ(Decoded(EncodeGif(picture), second).luma, (Luma{0, 0, 76, 0, 0, 0}));
}

TEST(Gif, AFrameThatIsNotThereIsRefusedWithTheCount) {
  IntakeOptions seventh;
  seventh.frame = 7;
  EXPECT_EQ(RefusalOf(EncodeGif(Animation()), seventh),
            (Refusal{IntakeFailure::NoSuchFrame, "the GIF has 4 frames, so there is no frame 7"}));
  IntakeOptions second;
  second.frame = 1;
  EXPECT_EQ(RefusalOf(EncodeGif({1, 1, kPalette, {Frame(0, 1, {1})}}), second),
            (Refusal{IntakeFailure::NoSuchFrame, "the GIF has 1 frame, so there is no frame 1"}));
}

// The file with its global colour table taken out: the flag and the entries.
Bytes WithoutGlobalTable(Bytes gif) {
  constexpr std::size_t kFlags = 10;
  constexpr std::size_t kTableStart = 13;
  const std::size_t tableBytes = std::size_t{3} << ((gif[kFlags] & 7) + 1);
  gif[kFlags] &= 0x7F;
  gif.erase(gif.begin() + kTableStart, gif.begin() + static_cast<std::ptrdiff_t>(kTableStart + tableBytes));
  return gif;
}

GifFrame At(GifFrame frame, std::uint32_t left, std::uint32_t top) {
  frame.left = left;
  frame.top = top;
  return frame;
}

// One limit holds for the pixels of all frames decoded, not for each frame
// alone: nine frames at the limit once took nine times as long as one.
// Frames that show nothing on the canvas, and frames after the one asked
// for, are passed over without decoding their data: they count for nothing
// and their data may be anything, even lack a colour table.
TEST(Gif, ThePixelLimitHoldsForAllFramesDecodedAndFramesThatShowNothingAreNotDecoded) {
  const GifFrame black = Frame(0, 4, Luma(16, 1));
  GifFrame blackLocal = black;
  blackLocal.palette = kPalette;
  const Luma allBlack(16, 0);
  const struct {
    const char* name;
    Bytes file;
    std::uint32_t frame;
    std::variant<Luma, Refusal> outcome;
  } cases[] = {
      {"two frames within the limit", EncodeGif({4, 4, kPalette, {black, black}}), 1, allBlack},
      {"three frames past it", EncodeGif({4, 4, kPalette, {black, black, black}}), 2,
       Refusal{IntakeFailure::TooLarge,
               "the frames up to GIF frame 2 have 48 pixels to decode, more than the limit of 40"}},
      {"frames after the one asked for", EncodeGif({4, 4, kPalette, {black, black, black, black}}), 1, allBlack},
      {"frames right of the canvas", EncodeGif({4, 4, kPalette, {black, At(black, 4, 0), At(black, 9, 0), black}}), 3,
       allBlack},
      {"frames below it", EncodeGif({4, 4, kPalette, {black, At(black, 0, 4), At(black, 3, 100), black}}), 3, allBlack},
      {"a frame off the canvas without a colour table",
       WithoutGlobalTable(EncodeGif({4, 4, kPalette, {blackLocal, At(black, 4, 4)}})), 1, allBlack},
  };
  IntakeOptions options;
  options.mostPixels = 40;
  for (const auto& [name, file, frame, outcome] : cases) {
    options.frame = frame;
    if (const auto* luma = std::get_if<Luma>(&outcome)) {
      EXPECT_EQ(Decoded(file, options).luma, *luma) << name;
    } else {
      EXPECT_EQ(RefusalOf(file, options), std::get<Refusal>(outcome)) << name;
    }
  }
}

// A span of frames costs in proportion to what it gives: the pixels of every
// frame given count against the limit, as the decoded ones do, and no more
// than kMostFrames frames are given. Frames of a span are each the frame
// that a single frame's decoding gives.
TEST(Gif, ASpanOfFramesIsBoundedByThePixelsItGivesAndItsCount) {
  const GifFrame dot = Frame(0, 1, {1});
  const struct {
    const char* name;
    Bytes file;
    FrameSpan span;
    std::uint64_t mostPixels;
    std::variant<std::size_t, Refusal> outcome;  // the count of frames given
  } cases[] = {
      {"every frame of four", EncodeGif(Animation()), {0, kEveryFrame}, kMostPixels, std::size_t{4}},
      {"a big canvas given twice",
       EncodeGif({100, 100, kPalette, {dot, dot, dot}}),
       {0, kEveryFrame},
       15000,
       Refusal{IntakeFailure::TooLarge,
               "the frames up to GIF frame 1 have 20000 pixels, more than the limit of 15000"}},
      {"the same canvas given once", EncodeGif({100, 100, kPalette, {dot, dot, dot}}), {2, 2}, 15000, std::size_t{1}},
      {"one frame past the most",
       EncodeGif({1, 1, kPalette, std::vector<GifFrame>(kMostFrames + 1, dot)}),
       {0, kEveryFrame},
       kMostPixels,
       Refusal{IntakeFailure::TooLarge, "the GIF has more than the 4096 frames that are given at most"}},
      {"the most",
       EncodeGif({1, 1, kPalette, std::vector<GifFrame>(kMostFrames + 1, dot)}),
       {1, kEveryFrame},
       kMostPixels,
       std::size_t{kMostFrames}},
  };
  for (const auto& [name, file, span, mostPixels, outcome] : cases) {
    IntakeOptions options;
    options.mostPixels = mostPixels;
    const OneBitFramesResult result = RunFramesIntake(file, options, span);
    if (const auto* count = std::get_if<std::size_t>(&outcome)) {
      ASSERT_TRUE(result.frames.has_value()) << name << ": " << result.problem;
      EXPECT_EQ(result.frames->size(), *count) << name;
    } else {
      EXPECT_FALSE(result.frames.has_value()) << name;
      EXPECT_EQ((Refusal{result.failure, result.problem}), std::get<Refusal>(outcome)) << name;
    }
  }
  const auto every = RunFramesIntake(EncodeGif(Animation()), IntakeOptions{}, {0, kEveryFrame});
  ASSERT_TRUE(every.frames.has_value());
  for (std::uint32_t frame = 0; frame < every.frames->size(); ++frame) {
    IntakeOptions alone;
    alone.frame = frame;
    const OneBitResult single = RunIntake(EncodeGif(Animation()), alone);
    ASSERT_TRUE(single.image.has_value());
    EXPECT_EQ((*every.frames)[frame].image.rows, single.image->rows) << frame;
  }
}

// The runs the hostile-input tests code a frame with decode to the frame:
// every pixel black, whether the runs end before the table is full (8.4
// million pixels fill it) or after.
TEST(Gif, OneColourRunsDecodeToTheWholeFrame) {
  for (const std::uint16_t side : std::initializer_list<std::uint16_t>{1, 3, 64, 300, 4096}) {
    const LumaImage image = Decoded(testing::OneColourGif(side, side, {{0, 0, side, side}}));
    EXPECT_EQ(image.luma, Luma(std::size_t{side} * side, 0)) << side;
  }
}

TEST(Gif, DamagedFilesAreRefusedWithWhatIsWrong) {
  GifFrame big = Frame(0, 40, std::vector<std::uint8_t>(40 * 30));
  for (std::size_t i = 0; i < big.indices.size(); ++i) big.indices[i] = static_cast<std::uint8_t>(i * 7 % 5 % 4);
  const Bytes valid = EncodeGif({40, 30, kPalette, {big}});
  ASSERT_EQ(Decoded(valid).width, 40u);

  const Bytes cutInData(valid.begin(), valid.end() - 20);
  EXPECT_EQ(RefusalOf(cutInData), (Refusal{IntakeFailure::Damaged, "a GIF file that ends inside its image data"}));
  const Bytes cutInHeader(valid.begin(), valid.begin() + 9);
  EXPECT_EQ(RefusalOf(cutInHeader), (Refusal{IntakeFailure::Damaged, "a GIF file that ends inside its header"}));
  const Bytes noTable = WithoutGlobalTable(EncodeGif({1, 1, {{0, 0, 0}, {255, 255, 255}}, {Frame(0, 1, {0})}}));
  EXPECT_EQ(RefusalOf(noTable), (Refusal{IntakeFailure::Damaged, "a GIF frame that has no colour table"}));

  IntakeOptions small;
  small.mostPixels = 1199;
  EXPECT_EQ(RefusalOf(valid, small),
            (Refusal{IntakeFailure::TooLarge, "a GIF frame of 40 x 30 pixels is more than the limit of 1199"}));
  EXPECT_EQ(RefusalOf(EncodeGif({40, 30, kPalette, {Frame(0, 1, {1})}}), small),
            (Refusal{IntakeFailure::TooLarge, "40 x 30 pixels is more than the limit of 1199"}));
}

}  // namespace
}  // namespace strixel::intake

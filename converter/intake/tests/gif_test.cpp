#include <gif_lib.h>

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

TEST(Gif, DamagedFilesAreRefusedWithWhatIsWrong) {
  GifFrame big = Frame(0, 40, std::vector<std::uint8_t>(40 * 30));
  for (std::size_t i = 0; i < big.indices.size(); ++i) big.indices[i] = static_cast<std::uint8_t>(i * 7 % 5 % 4);
  const Bytes valid = EncodeGif({40, 30, kPalette, {big}});
  ASSERT_EQ(Decoded(valid).width, 40u);

  const Bytes cutInData(valid.begin(), valid.end() - 20);
  EXPECT_EQ(RefusalOf(cutInData), (Refusal{IntakeFailure::Damaged, "a GIF file that ends inside its image data"}));
  const Bytes cutInHeader(valid.begin(), valid.begin() + 9);
  EXPECT_EQ(RefusalOf(cutInHeader), (Refusal{IntakeFailure::Damaged, "a GIF file that ends inside its header"}));
  // The global table taken out: its flag, and its two entries.
  Bytes noTable = EncodeGif({1, 1, {{0, 0, 0}, {255, 255, 255}}, {Frame(0, 1, {0})}});
  noTable[10] &= 0x7F;
  noTable.erase(noTable.begin() + 13, noTable.begin() + 19);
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

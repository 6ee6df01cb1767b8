#include "decoding.h"

namespace strixel::intake {
namespace {

using testing::Bytes;
using testing::Decoded;
using testing::EncodeJpeg;
using testing::JpegKind;
using testing::JpegPicture;
using testing::Refusal;
using testing::RefusalOf;

constexpr std::uint32_t kBlock = 16;  // whole blocks at any chroma subsampling
// Lossy coding moves flat areas by a step or two; a wrong colour conversion
// moves them by dozens (red and blue swapped: 76 against 29; inks read the
// wrong way round: red becomes cyan, 76 against 179).
constexpr int kTolerance = 4;

// Blocks of flat colour side by side, each given as the kind's samples.
JpegPicture Blocks(JpegKind kind, const std::vector<std::vector<std::uint8_t>>& colours) {
  JpegPicture picture;
  picture.kind = kind;
  picture.width = kBlock * static_cast<std::uint32_t>(colours.size());
  picture.height = kBlock;
  for (std::uint32_t y = 0; y < kBlock; ++y) {
    for (const auto& colour : colours) {
      for (std::uint32_t x = 0; x < kBlock; ++x)
        picture.samples.insert(picture.samples.end(), colour.begin(), colour.end());
    }
  }
  return picture;
}

// The luma at the centre of each block.
std::vector<int> BlockCentres(const LumaImage& image) {
  std::vector<int> centres;
  for (std::uint32_t x = kBlock / 2; x < image.width; x += kBlock) {
    centres.push_back(image.luma[std::size_t{kBlock / 2} * image.width + x]);
  }
  return centres;
}

void ExpectNear(const std::vector<int>& actual, const std::vector<int>& expected, const char* name) {
  ASSERT_EQ(actual.size(), expected.size()) << name;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i], expected[i], kTolerance) << name << ", block " << i;
  }
}

struct KindCase {
  const char* name;
  JpegPicture picture;
  std::vector<int> luma;
};

TEST(Jpeg, EveryColourSpaceGivesTheLumaOfItsColours) {
  // Red, green, blue, mid grey, white as inks: Adobe's files store each ink
  // inverted (255 no ink), plain ones the amount of ink.
  const std::vector<std::vector<std::uint8_t>> adobeInks = {
      {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 127}, {255, 255, 255, 255}};
  const std::vector<std::vector<std::uint8_t>> plainInks = {
      {0, 255, 255, 0}, {255, 0, 255, 0}, {255, 255, 0, 0}, {0, 0, 0, 128}, {0, 0, 0, 0}};
  JpegPicture progressive = Blocks(JpegKind::Colour, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {128, 128, 128}});
  progressive.progressive = true;
  const std::vector<KindCase> cases = {
      {"grey", Blocks(JpegKind::Grey, {{0}, {100}, {200}, {255}}), {0, 100, 200, 255}},
      {"colour",
       Blocks(JpegKind::Colour, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {128, 128, 128}}),
       {76, 150, 29, 128}},
      {"progressive colour", progressive, {76, 150, 29, 128}},
      {"Adobe CMYK", Blocks(JpegKind::AdobeInks, adobeInks), {76, 150, 29, 127, 255}},
      {"Adobe YCCK", Blocks(JpegKind::AdobeYcck, adobeInks), {76, 150, 29, 127, 255}},
      {"plain CMYK", Blocks(JpegKind::PlainInks, plainInks), {76, 150, 29, 127, 255}},
  };
  for (const auto& [name, picture, luma] : cases) {
    const LumaImage image = Decoded(EncodeJpeg(picture));
    EXPECT_EQ(image.width, picture.width) << name;
    EXPECT_EQ(image.height, picture.height) << name;
    ExpectNear(BlockCentres(image), luma, name);
  }
}

TEST(Jpeg, DamagedFilesAreRefusedWithWhatIsWrong) {
  JpegPicture picture = Blocks(JpegKind::Grey, {{0}, {50}, {100}, {150}, {200}, {250}});
  // Noise, so that the image data is long enough to be cut into.
  for (std::size_t i = 0; i < picture.samples.size(); ++i)
    picture.samples[i] = static_cast<std::uint8_t>(i * 7919 % 251);
  const Bytes valid = EncodeJpeg(picture);
  ASSERT_EQ(Decoded(valid).width, picture.width);

  const Bytes cutInData(valid.begin(), valid.end() - 40);
  EXPECT_EQ(RefusalOf(cutInData), (Refusal{IntakeFailure::Damaged, "a JPEG file that ends inside its image data"}));
  const Bytes cutInHeader(valid.begin(), valid.begin() + 100);
  EXPECT_EQ(RefusalOf(cutInHeader), (Refusal{IntakeFailure::Damaged, "a JPEG file that ends inside its header"}));
  Bytes badMarker = valid;
  badMarker[3] = 0xC3;  // the first segment now claims a lossless frame
  EXPECT_EQ(RefusalOf(badMarker),
            (Refusal{IntakeFailure::Damaged, "a damaged JPEG file (unsupported JPEG process: SOF type 0xc3)"}));

  IntakeOptions small;
  small.mostPixels = picture.width * picture.height - 1;
  EXPECT_EQ(RefusalOf(valid, small),
            (Refusal{IntakeFailure::TooLarge, "96 x 16 pixels is more than the limit of 1535"}));
}

}  // namespace
}  // namespace strixel::intake

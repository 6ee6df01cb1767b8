#include "decoding.h"

namespace strixel::intake {
namespace {

using testing::Bytes;
using testing::Decoded;
using testing::EncodeJpeg;
using testing::HandMadeProgressiveJpeg;
using testing::JpegKind;
using testing::JpegPicture;
using testing::ProgressiveScans;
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

// A file of several scans keeps every block's coefficients, 128 bytes a
// block, until its last scan: with the plane, that memory must stay within
// the limit, counted from the header before anything is allocated. A file
// of one scan needs the plane alone.
TEST(Jpeg, AFileOfSeveralScansCountsItsCoefficientsAgainstTheLimit) {
  JpegPicture grey = Blocks(JpegKind::Grey, {{0}, {100}, {200}, {255}});
  grey.height = 64;
  grey.samples.resize(std::size_t{64} * 64, 128);
  JpegPicture colour = grey;
  colour.kind = JpegKind::Colour;
  colour.samples.assign(std::size_t{64} * 64 * 3, 128);
  JpegPicture odd = colour;
  odd.width = 17;
  odd.height = 9;
  odd.samples.resize(std::size_t{17} * 9 * 3);
  JpegPicture oneScan = colour;
  grey.progressive = colour.progressive = odd.progressive = true;
  const struct {
    const char* name;
    Bytes file;
    std::uint64_t bytesNeeded;
  } cases[] = {
      // 64 blocks; the plane 4096 bytes.
      {"grey", EncodeJpeg(grey), 64 * 128 + 4096},
      // Luma at twice the chroma resolution: 64 blocks and 16 for each chroma.
      {"colour", EncodeJpeg(colour), (64 + 2 * 16) * 128 + 4096},
      // Luma 3 x 2 blocks, rounded up to whole pairs of blocks: 4 x 2; chroma 2 x 1 each.
      {"colour of odd size", EncodeJpeg(odd), (8 + 2 * 2) * 128 + 17 * 9},
      {"three colours without subsampling", HandMadeProgressiveJpeg({64, 64, 3, 0}), 3 * 64 * 128 + 4096},
      {"one scan", EncodeJpeg(oneScan), 4096},
  };
  for (const auto& [name, file, bytesNeeded] : cases) {
    IntakeOptions enough;
    enough.mostPixels = bytesNeeded;
    EXPECT_FALSE(Decoded(file, enough).luma.empty()) << name;
    IntakeOptions tooFew;
    tooFew.mostPixels = bytesNeeded - 1;
    const LumaImage image = Decoded(file);
    const std::string size = std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels";
    const std::string refusal = bytesNeeded == std::uint64_t{image.width} * image.height
                                    ? size + " is more than the limit of " + std::to_string(bytesNeeded - 1)
                                    : "a JPEG of several scans needs " + std::to_string(bytesNeeded) + " bytes for " +
                                          size + ", more than the limit of " + std::to_string(bytesNeeded - 1);
    EXPECT_EQ(RefusalOf(file, tooFew), (Refusal{IntakeFailure::TooLarge, refusal})) << name;
  }
}

// Every scan of a progressive file visits every block of its components,
// however few bytes it has: a 10 KB file of 1000 scans over 16384 x 16384
// pixels took 29 seconds. No real picture has more than a few dozen scans.
TEST(Jpeg, AFileOfMoreScansThanAnyPictureNeedsIsRefused) {
  const struct {
    ProgressiveScans file;
    std::optional<std::string> problem;
  } cases[] = {
      {{8, 8, 1, 99}, std::nullopt},  // 100 scans with the DC scan
      {{8, 8, 1, 100}, "a JPEG file of more than 100 scans"},
      {{8, 8, 3, 1000}, "a JPEG file of more than 100 scans"},
  };
  for (const auto& [file, problem] : cases) {
    const Bytes jpeg = HandMadeProgressiveJpeg(file);
    if (problem) {
      EXPECT_EQ(RefusalOf(jpeg), (Refusal{IntakeFailure::TooLarge, *problem})) << file.acScans;
    } else {
      EXPECT_EQ(Decoded(jpeg).luma, std::vector<std::uint8_t>(64, 128)) << file.acScans;
    }
  }
}

#if STRIXEL_MEMORY_LIMITS_HOLD
// The limit as it is: a 150-byte file of three colours over 16384 x 16384
// pixels is refused from its header, with no coefficients allocated (it
// took 1.84 GB).
TEST(Jpeg, AHugeFileOfSeveralScansIsRefusedBeforeAnythingIsAllocated) {
  EXPECT_EQ(testing::DecodedUnderMemoryLimit(HandMadeProgressiveJpeg({16384, 16384, 3, 2}), rlim_t{128} << 20),
            testing::Reported({IntakeFailure::TooLarge,
                               "a JPEG of several scans needs 1879048192 bytes for 16384 x 16384 pixels, more than "
                               "the limit of 268435456"}));
}
#endif

}  // namespace
}  // namespace strixel::intake

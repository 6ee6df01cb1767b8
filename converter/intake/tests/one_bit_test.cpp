/*
 * Tests ToOneBit, which turns a luma plane into packed one-bit rows by fixed threshold, Otsu's
 * automatic threshold or one of four dithers, pads to whole bands of eight rows and refuses bad
 * options. Most checks go through DrawingOf, where '#' stands for a black pixel and '.' for white,
 * so expected pictures read as text. Converted does the conversion and reports a refusal as a test
 * failure, Ramp gives every luma once, and BlackFraction measures how much of a dithered picture
 * came out black.
 */
#include <gtest/gtest.h>

#include "test_pictures.h"

namespace strixel::intake {
namespace {

using testing::Drawing;
using testing::DrawingOf;
using testing::FlatLuma;
using testing::LumaOf;

// A refusal is reported with its problem text and yields an empty image, so the test carries on
// and its later comparisons fail as well instead of stopping.
OneBitImage Converted(LumaImage image, const IntakeOptions& options) {
  auto result = ToOneBit(std::move(image), options);
  EXPECT_TRUE(result.image.has_value()) << result.problem;
  return result.image ? std::move(*result.image) : OneBitImage{};
}

// A row holding every luma from 0 to 255.
LumaImage Ramp() {
  // 256 x 1 with the luma equal to x, so a threshold shows up as the column where the row turns
  // white.
  LumaImage ramp{256, 1, {}};
  for (int luma = 0; luma < 256; ++luma) ramp.luma.push_back(static_cast<std::uint8_t>(luma));
  return ramp;
}

// Counts '#' over all rows and divides by width times height; a 64 x 64 picture with 1024 black
// pixels gives 0.25.
double BlackFraction(const OneBitImage& image) {
  std::uint64_t black = 0;
  for (const std::string& row : DrawingOf(image))
    black += static_cast<std::uint64_t>(std::count(row.begin(), row.end(), '#'));
  return static_cast<double>(black) / (static_cast<double>(image.width) * image.height);
}

TEST(Threshold, BlackIsEveryLumaBelowTheThreshold) {
  // A threshold of t makes lumas 0 to t - 1 black: 100 gives 100 '#' then 156 '.', 0 gives no
  // black at all and 255 leaves only luma 255 white.
  for (const std::size_t threshold : {0u, 1u, 100u, 128u, 255u}) {
    IntakeOptions options;
    options.threshold = static_cast<int>(threshold);
    const std::string row = DrawingOf(Converted(Ramp(), options))[0];
    EXPECT_EQ(row, std::string(threshold, '#') + std::string(256 - threshold, '.')) << threshold;
  }
  // No threshold and no dither: 128.
  const std::string row = DrawingOf(Converted(Ramp(), {}))[0];
  // The first white pixel is at luma 128, so lumas 0 to 127 are black.
  EXPECT_EQ(row.find('.'), 128u);
}

TEST(Threshold, RowsArePackedFromTheTopBitWithZeroPadding) {
  // Ten pixels need two bytes, so stride is 2: "#.#.#.#.##" packs to 10101010 = 0xAA, then 11
  // followed by six zero bits = 0xC0; "#........#" gives 0x80 and 0x40.
  const OneBitImage image = Converted(LumaOf({"#.#.#.#.##", "..........", "#........#"}), {});
  EXPECT_EQ(image.stride, 2u);
  EXPECT_EQ(image.rows, (std::vector<std::uint8_t>{0xAA, 0xC0, 0x00, 0x00, 0x80, 0x40}));
}

// Of two levels the darker becomes black, wherever the levels lie.
TEST(Otsu, SplitsATwoLevelPictureBetweenItsLevels) {
  // Includes levels one step apart at both ends of the range, where any split must fall exactly
  // between them.
  const std::vector<std::pair<std::uint8_t, std::uint8_t>> levels = {
      {0, 255}, {200, 210}, {30, 60}, {254, 255}, {0, 1}};
  for (const auto& [dark, light] : levels) {
    LumaImage image{4, 2, {dark, light, light, dark, light, light, light, dark}};
    IntakeOptions options;
    options.autoThreshold = true;
    EXPECT_EQ(DrawingOf(Converted(image, options)), (Drawing{"#..#", "...#"})) << int{dark} << "/" << int{light};
  }
}

TEST(Otsu, FindsTheValleyBetweenTwoCrowdsOfGrey) {
  LumaImage image{100, 1, {}};
  // Thirty pixels spread over 40 to 44 and seventy over 150 to 156; only a threshold above 44 and
  // at most 150 gives the expected row.
  for (int i = 0; i < 100; ++i) image.luma.push_back(static_cast<std::uint8_t>(i < 30 ? 40 + i % 5 : 150 + i % 7));
  IntakeOptions options;
  options.autoThreshold = true;
  const std::string row = DrawingOf(Converted(image, options))[0];
  EXPECT_EQ(row, std::string(30, '#') + std::string(70, '.'));
}

struct DitherCase {
  Dither dither;
  const char* name;
  std::vector<std::uint8_t> greys;  // those whose share of black the dither can reach
  double tolerance;
};

TEST(Dithers, FlatGreysComeOutWithTheMatchingShareOfBlack) {
  // Atkinson passes on only six eighths of the error, which pushes light
  // greys lighter and dark ones darker: only the middle ones are held to
  // it. A 4 x 4 matrix has 17 levels, so it may be off by half a step.
  const std::vector<std::uint8_t> all = {8, 16, 64, 100, 127, 128, 160, 200, 240, 250};
  const std::vector<DitherCase> cases = {
      {Dither::FloydSteinberg, "Floyd-Steinberg", all, 0.01},
      {Dither::Atkinson, "Atkinson", {100, 112, 127, 128, 144}, 0.03},
      {Dither::Bayer4, "Bayer 4", all, 1.0 / 32 + 0.005},
      {Dither::Bayer8, "Bayer 8", all, 0.01},
  };
  for (const auto& [dither, name, greys, tolerance] : cases) {
    IntakeOptions options;
    options.dither = dither;
    for (const std::uint8_t grey : greys) {
      // The share of black a flat grey should get: grey 64 gives (255 - 64) / 255, about 0.749.
      const double expected = (255.0 - grey) / 255.0;
      EXPECT_NEAR(BlackFraction(Converted(FlatLuma(64, 64, grey), options)), expected, tolerance)
          << name << ", " << int{grey};
    }
  }
}

TEST(Dithers, PureBlackAndWhiteStayAsTheyAre) {
  // Line art beside a grey area: the grey's error must not spill into it.
  LumaImage image = LumaOf({"#..#....", "#..#....", "####....", "#..#....", "#..#....", "........"});
  // Columns 5 to 7 become mid grey, while column 4 stays white as a one-pixel gap between the grey
  // and the letter.
  for (std::size_t y = 0; y < 6; ++y) {
    for (std::size_t x = 5; x < 8; ++x) image.luma[y * 8 + x] = 128;
  }
  for (const Dither dither : {Dither::FloydSteinberg, Dither::Atkinson, Dither::Bayer4, Dither::Bayer8}) {
    IntakeOptions options;
    options.dither = dither;
    // Flat black and flat white must give no stray dots under any dither.
    EXPECT_EQ(BlackFraction(Converted(FlatLuma(16, 16, 0), options)), 1.0);
    EXPECT_EQ(BlackFraction(Converted(FlatLuma(16, 16, 255), options)), 0.0);
    const Drawing drawing = DrawingOf(Converted(image, options));
    for (std::size_t y = 0; y < 6; ++y)
      EXPECT_EQ(drawing[y].substr(0, 5), std::string(y == 5 ? "....." : y == 2 ? "####." : "#..#.")) << y;
  }
}

TEST(ToOneBit, PaddingAddsBackgroundRowsUpToAMultipleOfEight) {
  IntakeOptions options;
  options.pad = true;
  const OneBitImage padded = Converted(LumaOf({"#..", ".#.", "..#"}), options);
  // Three rows grow to eight, and the added rows take the background, white by default.
  EXPECT_EQ(DrawingOf(padded), (Drawing{"#..", ".#.", "..#", "...", "...", "...", "...", "..."}));
  options.background = {0, 0, 0};
  EXPECT_EQ(DrawingOf(Converted(LumaOf({"#..", ".#."}), options)),
            (Drawing{"#..", ".#.", "###", "###", "###", "###", "###", "###"}));
  // Eight rows are already a whole band, so nothing is added.
  EXPECT_EQ(Converted(LumaOf(Drawing(8, "..")), options).height, 8u);
}

struct OptionCase {
  IntakeOptions options;
  std::string problem;
};

TEST(ToOneBit, ContradictoryOrOutOfRangeOptionsAreRefused) {
  // Each set breaks exactly one rule, so each case checks one refusal text.
  IntakeOptions tooHigh, tooLow, both, ditherAndThreshold, ditherAndAuto, emptyFit;
  tooHigh.threshold = 256;
  tooLow.threshold = -1;
  both.threshold = 10;
  both.autoThreshold = true;
  ditherAndThreshold.threshold = 10;
  ditherAndThreshold.dither = Dither::Bayer4;
  ditherAndAuto.autoThreshold = true;
  ditherAndAuto.dither = Dither::Atkinson;
  emptyFit.fit = Size{0, 8};
  const std::vector<OptionCase> cases = {
      {tooHigh, "the threshold 256 is outside 0 to 255"},
      {tooLow, "the threshold -1 is outside 0 to 255"},
      {both, "a threshold and the automatic threshold exclude each other"},
      {ditherAndThreshold, "a dither and a threshold exclude each other"},
      {ditherAndAuto, "a dither and a threshold exclude each other"},
      {emptyFit, "a fit of 0 x 8 pixels leaves no room for the picture"},
  };
  for (const auto& [options, problem] : cases) {
    // The 2 x 2 picture is valid, so every refusal here comes from the options alone.
    const auto result = ToOneBit(FlatLuma(2, 2, 0), options);
    EXPECT_FALSE(result.image.has_value());
    EXPECT_EQ(result.failure, IntakeFailure::BadOptions);
    EXPECT_EQ(result.problem, problem);
  }
  // A 3 x 3 picture needs 9 bytes, but only 8 are given.
  const auto mismatched = ToOneBit(LumaImage{3, 3, std::vector<std::uint8_t>(8)}, {});
  EXPECT_EQ(mismatched.problem, "the luma plane holds 8 bytes for a picture of 3 x 3 pixels");
}

}  // namespace
}  // namespace strixel::intake

/*
 * Checks ToOneBit against pixels worked by hand: cropping, trimming, turning and flipping, the
 * tone tables and their order, and the refusal of bad options with the kind of failure and the
 * exact message. Pictures go in and come out as '#' and '.' drawings through LumaOf and DrawingOf.
 * The parameterised suites take each case's `what` as the test's name, so it must hold only
 * letters and digits.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry.h"
#include "test_pictures.h"
#include "tone.h"

namespace strixel::intake {
namespace {

using testing::Drawing;
using testing::DrawingOf;
using testing::LumaOf;

// A picture drawn with '#' for black and '.' for white, through the options.
struct ShapeCase {
  const char* what;
  Drawing picture;
  IntakeOptions options;
  Drawing expected;
};

// The Area reads left, top, width, height, as the refusal messages below print it: width x height
// + left + top.
IntakeOptions Cropping(Area area) {
  IntakeOptions options;
  options.crop = area;
  return options;
}

// Rgb{} is taken here as the white that TrimCutsTheWhiteBorder expects to cut; pass black to trim
// a black frame instead.
IntakeOptions Trimming(Rgb background = {}) {
  IntakeOptions options;
  options.trim = true;
  options.background = background;
  return options;
}

// Only 0 and quarter turns are accepted; RotationNotAQuarterTurn shows 45 refused.
IntakeOptions Turning(int degrees, Flip flip = Flip::None) {
  IntakeOptions options;
  options.rotation = degrees;
  options.flip = flip;
  return options;
}

// kCorner is symmetric about its main diagonal, so a quarter turn and a flip left for right give
// the same drawing, as do three quarters and a flip top for bottom.
const Drawing kCorner = {"##.", "#..", "..."};  // a black corner top left, 3 x 3
// kWide looks the same turned half way, so a quarter and three quarters give the same drawing; the
// kCorner cases tell those turns apart.
const Drawing kWide = {"#..", "..#"};           // 3 x 2, black top left and bottom right

class Shape : public ::testing::TestWithParam<ShapeCase> {};

// A refusal stops the test with its message before the empty result would be dereferenced.
TEST_P(Shape, GivesTheHandWorkedPixels) {
  const ShapeCase& c = GetParam();
  const auto result = ToOneBit(LumaOf(c.picture), c.options);
  ASSERT_TRUE(result.image.has_value()) << result.problem;
  EXPECT_EQ(DrawingOf(*result.image), c.expected);
}

// Turns are clockwise: a quarter turn makes each old column, read bottom to top, a new row, so
// kWide's first column, '#' over '.', becomes ".#".
INSTANTIATE_TEST_SUITE_P(
    Geometry, Shape,
    ::testing::Values(
        ShapeCase{"CropKeepsTheArea", {"#...", ".#..", "..#.", "...#"}, Cropping({1, 1, 2, 3}), {"#.", ".#", ".."}},
        ShapeCase{"CropOfTheWholePicture", kCorner, Cropping({0, 0, 3, 3}), kCorner},
        ShapeCase{"CropOfTheLastPixel", kWide, Cropping({2, 1, 1, 1}), {"#"}},
        ShapeCase{"TrimCutsTheWhiteBorder", {".....", "..#..", ".#.#.", "....."}, Trimming(), {".#.", "#.#"}},
        ShapeCase{"TrimOnBlackCutsTheBlackBorder", {"####", "#..#", "####"}, Trimming({0, 0, 0}), {".."}},
        ShapeCase{"TrimLeavesABackgroundPictureWhole", {"...", "..."}, Trimming(), {"...", "..."}},
        ShapeCase{"TrimWithNoBorderKeepsAll", kWide, Trimming(), kWide},
        ShapeCase{"RotateQuarterClockwise", kWide, Turning(90), {".#", "..", "#."}},
        ShapeCase{"RotateHalf", kWide, Turning(180), {"#..", "..#"}},
        ShapeCase{"RotateHalfOfTheCorner", kCorner, Turning(180), {"...", "..#", ".##"}},
        ShapeCase{"RotateThreeQuarters", kWide, Turning(270), {".#", "..", "#."}},
        ShapeCase{"RotateThreeQuartersOfTheCorner", kCorner, Turning(270), {"...", "#..", "##."}},
        ShapeCase{"RotateQuarterOfTheCorner", kCorner, Turning(90), {".##", "..#", "..."}},
        ShapeCase{"FlipLeftForRight", kCorner, Turning(0, Flip::Horizontal), {".##", "..#", "..."}},
        ShapeCase{"FlipTopForBottom", kCorner, Turning(0, Flip::Vertical), {"...", "#..", "##."}},
        ShapeCase{"FlipAnOddHeightKeepsTheMiddleRow",
                  {"#..", ".#.", "..#", "###", "..."},
                  Turning(0, Flip::Vertical),
                  {"...", "###", "..#", ".#.", "#.."}}),
    [](const auto& named) { return std::string(named.param.what); });

// The order is fixed whatever the options: crop, trim, turn, flip, then
// the tone; the fit and the threshold after them all.
TEST(Adjustments, ApplyInTheirOneOrder) {
  IntakeOptions options;
  // Crop first: the turn takes the cropped 3 x 2, not the whole picture.
  options.crop = Area{1, 0, 3, 2};
  options.rotation = 90;
  // Cropping columns 1 to 3 of rows 0 and 1 gives kWide, which a quarter turn makes .#, .., #..
  EXPECT_EQ(DrawingOf(*ToOneBit(LumaOf({".#..", "...#", "...."}), options).image), (Drawing{".#", "..", "#."}));
  // The flip mirrors the turned picture: turned then flipped left for right.
  options.flip = Flip::Horizontal;
  // options keeps its crop and turn, so this check runs crop, turn and flip together.
  EXPECT_EQ(DrawingOf(*ToOneBit(LumaOf({".#..", "...#", "...."}), options).image), (Drawing{"#.", "..", ".#"}));
  // The trim sees the picture before it is negated: the white border goes,
  // and what is left turns over.
  IntakeOptions negated = Trimming();
  negated.negate = true;
  // Trimmed, the two black pixels leave #. over .#; negated, that becomes .# over #..
  EXPECT_EQ(DrawingOf(*ToOneBit(LumaOf({"....", ".#..", "..#.", "...."}), negated).image), (Drawing{".#", "#."}));
  // The fit takes the trimmed picture: one black pixel fills the box.
  IntakeOptions fitted = Trimming();
  fitted.fit = Size{2, 2};
  // The trim leaves the single '#', which the fit enlarges to fill the whole 2 x 2 box.
  EXPECT_EQ(DrawingOf(*ToOneBit(LumaOf({"....", "..#.", "...."}), fitted).image), (Drawing{"##", "##"}));
}

// The levels come before the gamma, which comes before the negation.
TEST(Adjustments, ToneStagesComeInOrder) {
  IntakeOptions options;
  options.levels = Levels{100, 200};
  options.gamma = 2.0;
  options.negate = true;
  options.threshold = 128;
  // 150 levels to 128, the gamma makes it 255 * (128 / 255) ^ 0.5 = 181,
  // negated 74: black. The other way round (negate, levels, gamma) it
  // would be white.
  const auto result = ToOneBit(LumaImage{1, 1, {150}}, options);
  ASSERT_TRUE(result.image.has_value()) << result.problem;
  EXPECT_EQ(DrawingOf(*result.image), (Drawing{"#"}));
}

struct ToneCase {
  const char* what;
  ToneTable table;
  // in and out pair up index by index: out holds what the table should make of each grey in in.
  std::vector<std::uint8_t> in, out;
};

class Tone : public ::testing::TestWithParam<ToneCase> {};

TEST_P(Tone, GivesTheHandWorkedGreys) {
  const ToneCase& c = GetParam();
  // Each case is one row of in.size() pixels, so in and out must be the same length.
  LumaImage image{static_cast<std::uint32_t>(c.in.size()), 1, c.in};
  // The table is applied to the plane in place; e.g. levels 127,128 send 127 and below to 0 and
  // 128 and above to 255, and the negate table gives 255 - in.
  ApplyTone(image, c.table);
  EXPECT_EQ(image.luma, c.out);
}

// Levels 50,100: (in - 50) * 255 / 50, rounded: 51 -> 5.1 -> 5, 75 ->
// 127.5 -> 128. Gamma 2: 255 * (64 / 255) ^ 0.5 = 127.75 -> 128; gamma 0.5:
// 255 * (128 / 255) ^ 2 = 64.25 -> 64; gamma 10: 255 * (1 / 255) ^ 0.1 = 146.5 -> 147.
INSTANTIATE_TEST_SUITE_P(
    Greys, Tone,
    ::testing::Values(
        ToneCase{"LevelsStretchBetween",
                 LevelsTable({50, 100}),
                 {0, 50, 51, 75, 99, 100, 255},
                 {0, 0, 5, 128, 250, 255, 255}},
        ToneCase{
            "LevelsOfTheWholeRangeChangeNothing", LevelsTable({0, 255}), {0, 1, 127, 254, 255}, {0, 1, 127, 254, 255}},
        ToneCase{"LevelsOfOneStepSplitIt", LevelsTable({127, 128}), {0, 127, 128, 255}, {0, 0, 255, 255}},
        ToneCase{"GammaAboveOneLightens", GammaTable(2.0), {0, 64, 128, 255}, {0, 128, 181, 255}},
        ToneCase{"GammaBelowOneDarkens", GammaTable(0.5), {0, 64, 128, 255}, {0, 16, 64, 255}},
        ToneCase{"GammaOfOneChangesNothing", GammaTable(1.0), {0, 1, 100, 254, 255}, {0, 1, 100, 254, 255}},
        ToneCase{"GammaAtTheLimits", GammaTable(10.0), {0, 1, 255}, {0, 147, 255}},
        ToneCase{"NegateTurnsOver", NegateTable(), {0, 1, 128, 255}, {255, 254, 127, 0}}),
    [](const auto& named) { return std::string(named.param.what); });

struct RefusalCase {
  const char* what;
  IntakeOptions options;
  IntakeFailure failure;
  std::string problem;
};

// Takes a plain function pointer, so only lambdas without captures convert to it; each changes one
// field of default options.
IntakeOptions With(void (*change)(IntakeOptions&)) {
  IntakeOptions options;
  change(options);
  return options;
}

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, NamesTheValue) {
  const RefusalCase& c = GetParam();
  // Every refusal uses this 4 x 3 picture, the size the crop messages quote.
  const auto result = ToOneBit(LumaOf({"#...", "....", "...."}), c.options);
  EXPECT_FALSE(result.image.has_value());
  EXPECT_EQ(result.failure, c.failure);
  // Both the kind of failure and the whole text are compared, so any change of wording breaks
  // these cases.
  EXPECT_EQ(result.problem, c.problem);
}

// Gamma must lie within 0.1 to 10, the ends included, as GammaAtTheLimits accepts 10; NaN is
// refused too and printed as nan.
INSTANTIATE_TEST_SUITE_P(
    Options, Refusal,
    ::testing::Values(
        RefusalCase{"CropPastTheRight", Cropping({1, 0, 4, 1}), IntakeFailure::BadOptions,
                    "the crop 4x1+1+0 goes past the picture of 4 x 3 pixels"},
        RefusalCase{"CropPastTheBottom", Cropping({0, 3, 1, 1}), IntakeFailure::BadOptions,
                    "the crop 1x1+0+3 goes past the picture of 4 x 3 pixels"},
        // A corner that would wrap around in 32 bits.
        RefusalCase{"CropFarOff", Cropping({4294967295u, 0, 2, 1}), IntakeFailure::BadOptions,
                    "the crop 2x1+4294967295+0 goes past the picture of 4 x 3 pixels"},
        RefusalCase{"CropOfNoPixels", Cropping({0, 0, 0, 2}), IntakeFailure::BadOptions,
                    "the crop 0x2+0+0 holds no pixels"},
        RefusalCase{"RotationNotAQuarterTurn", Turning(45), IntakeFailure::BadOptions,
                    "a rotation of 45 degrees is not 90, 180 or 270"},
        RefusalCase{"LevelsReversed", With([](IntakeOptions& o) {
                      // Levels must put black strictly below white within 0 to 255: reversed,
                      // equal and 256 are each refused.
                      o.levels = Levels{200, 100};
                    }),
                    IntakeFailure::BadOptions, "the levels 200,100 are not a black below a white within 0 to 255"},
        RefusalCase{"LevelsEqual", With([](IntakeOptions& o) {
                      o.levels = Levels{90, 90};
                    }),
                    IntakeFailure::BadOptions, "the levels 90,90 are not a black below a white within 0 to 255"},
        RefusalCase{"LevelsPastWhite", With([](IntakeOptions& o) {
                      o.levels = Levels{0, 256};
                    }),
                    IntakeFailure::BadOptions, "the levels 0,256 are not a black below a white within 0 to 255"},
        RefusalCase{"GammaTooSmall", With([](IntakeOptions& o) { o.gamma = 0.09; }), IntakeFailure::BadOptions,
                    "a gamma of 0.09 is outside 0.1 to 10"},
        RefusalCase{"GammaTooLarge", With([](IntakeOptions& o) { o.gamma = 10.5; }), IntakeFailure::BadOptions,
                    "a gamma of 10.5 is outside 0.1 to 10"},
        RefusalCase{"GammaNotANumber", With([](IntakeOptions& o) { o.gamma = std::nan(""); }),
                    IntakeFailure::BadOptions, "a gamma of nan is outside 0.1 to 10"}),
    [](const auto& named) { return std::string(named.param.what); });

}  // namespace
}  // namespace strixel::intake

#include <gtest/gtest.h>

#include "test_pictures.h"

namespace strixel::intake {
namespace {

using testing::Drawing;
using testing::DrawingOf;
using testing::LumaOf;

Drawing Fitted(const Drawing& picture, Size box, IntakeOptions options = {}) {
  options.fit = box;
  auto result = ToOneBit(LumaOf(picture), options);
  EXPECT_TRUE(result.image.has_value()) << result.problem;
  return result.image ? DrawingOf(*result.image) : Drawing{};
}

TEST(Fit, EnlargingRepeatsPixelsSoEdgesStayHard) {
  EXPECT_EQ(Fitted({"#.", ".#"}, {4, 4}), (Drawing{"##..", "##..", "..##", "..##"}));
  // One and a half times: each new pixel takes the old one under its centre.
  EXPECT_EQ(Fitted({"#.", ".#"}, {3, 3}), (Drawing{"#..", ".##", ".##"}));
}

// Three pixels into two: the left one covers the black pixel and half the
// next, (0 + 255 / 2) / 1.5 = 85; the right one is white.
TEST(Fit, ShrinkingAveragesTheAreaEachPixelCovers) {
  IntakeOptions options;
  options.threshold = 86;
  EXPECT_EQ(Fitted({"#..", "#..", "#.."}, {2, 2}, options), (Drawing{"#.", "#."}));
  options.threshold = 85;
  EXPECT_EQ(Fitted({"#..", "#..", "#.."}, {2, 2}, options), (Drawing{"..", ".."}));
  // Whole blocks average to themselves.
  EXPECT_EQ(Fitted({"##..", "##..", "..##", "..##"}, {2, 2}), (Drawing{"#.", ".#"}));
}

TEST(Fit, ThePictureIsCentredWithTheOddPixelRightOrBelow) {
  EXPECT_EQ(Fitted({"#"}, {4, 3}), (Drawing{"###.", "###.", "###."}));
  EXPECT_EQ(Fitted({"#"}, {3, 4}), (Drawing{"###", "###", "###", "..."}));
  EXPECT_EQ(Fitted({"##"}, {4, 5}), (Drawing{"....", "####", "####", "....", "...."}));
  // However thin, the picture keeps at least one pixel each way.
  EXPECT_EQ(Fitted({"##########"}, {2, 3}), (Drawing{"..", "##", ".."}));
}

// The margins and the padding are the background, thresholded or dithered
// like the picture: a dark background comes out black.
TEST(Fit, MarginsAndPaddingAreTheBackground) {
  IntakeOptions options;
  options.background = {0, 0, 60};
  options.pad = true;
  EXPECT_EQ(Fitted({".."}, {4, 5}, options), (Drawing{"####", "....", "....", "####", "####", "####", "####", "####"}));
  options.dither = Dither::Bayer4;
  EXPECT_EQ(Fitted({".."}, {4, 5}, options), (Drawing{"####", "....", "....", "####", "####", "####", "####", "####"}));
  EXPECT_EQ(Fitted({}, {2, 2}), (Drawing{"..", ".."}));
}

TEST(Fit, ABoxOverTheLimitIsRefused) {
  IntakeOptions options;
  options.fit = Size{20000, 20000};
  const auto result = ToOneBit(LumaOf({"#"}), options);
  EXPECT_EQ(result.failure, IntakeFailure::TooLarge);
  EXPECT_EQ(result.problem, "a fit of 20000 x 20000 pixels is more than the limit of 268435456");
}

}  // namespace
}  // namespace strixel::intake

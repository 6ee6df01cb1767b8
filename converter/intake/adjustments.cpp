/*
 * Checks the intake's adjustment options and applies them to a luma image. AdjustmentProblem
 * refuses a rotation that is not a quarter turn, levels out of order or range, and a gamma outside
 * 0.1 to 10. Adjusted then crops, trims, turns, flips and applies the tone tables in a fixed
 * order. The crop is therefore measured on the image as loaded, and levels act before gamma and
 * negation.
 */
#include "adjustments.h"

#include <charconv>
#include <cmath>

#include "colour_samples.h"
#include "geometry.h"
#include "luma_plane.h"
#include "tone.h"

namespace strixel::intake {
namespace {

constexpr double kLeastGamma = 0.1;
constexpr double kMostGamma = 10.0;
constexpr int kWhite = 255;

// "0.05", as short as it reads back the same.
std::string NumberText(double value) {
  // 32 characters hold the shortest text of any double that reads back the same.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

bool IsQuarterTurns(int degrees) { return degrees == 0 || degrees == 90 || degrees == 180 || degrees == 270; }

// Where the threshold will split black from white; a dither or the
// automatic threshold splits nearest the middle grey.
int TrimSplit(const IntakeOptions& options) { return options.threshold.value_or(kDefaultThreshold); }

}  // namespace

std::string AdjustmentProblem(const IntakeOptions& options) {
  if (!IsQuarterTurns(options.rotation)) {
    return "a rotation of " + std::to_string(options.rotation) + " degrees is not 90, 180 or 270";
  }
  if (options.levels) {
    const Levels levels = *options.levels;
    // 0,255 passes; 200,100 and 0,256 fail.
    if (levels.black < 0 || levels.white > kWhite || levels.black >= levels.white) {
      return "the levels " + std::to_string(levels.black) + "," + std::to_string(levels.white) +
             " are not a black below a white within 0 to 255";
    }
  }
  // isfinite comes first because NaN fails every comparison and would otherwise pass.
  if (!std::isfinite(options.gamma) || options.gamma < kLeastGamma || options.gamma > kMostGamma) {
    return "a gamma of " + NumberText(options.gamma) + " is outside 0.1 to 10";
  }
  return {};
}

LumaResult Adjusted(LumaImage image, const IntakeOptions& options) {
  if (options.crop) {
    // The crop can only be checked here, against the image's own size.
    if (auto problem = CropProblem(image, *options.crop); !problem.empty()) {
      return LumaFailure(IntakeFailure::BadOptions, std::move(problem));
    }
    image = Cropped(image, *options.crop);
  }
  if (options.trim) image = Cropped(image, ContentArea(image, Luma(options.background), TrimSplit(options)));
  if (options.rotation != 0) image = Rotated(image, options.rotation);
  if (options.flip != Flip::None) FlipInPlace(image, options.flip);
  if (options.levels) ApplyTone(image, LevelsTable(*options.levels));
  if (options.gamma != 1.0) ApplyTone(image, GammaTable(options.gamma));
  if (options.negate) ApplyTone(image, NegateTable());
  return {std::move(image), {}, {}};
}

}  // namespace strixel::intake

/*
 * Turns a luma plane into one-bit rows. ToOneBit checks the options and the plane's size, applies
 * the adjustments, then the fit and the padding, and finally Quantise chooses between a dither,
 * the automatic Otsu threshold and a fixed threshold. Each failure comes back as a OneBitResult
 * with no image, a failure kind and a message. A bad_alloc in any step becomes NoMemory, with a
 * message naming the size being built.
 */
#include <limits>
#include <new>

#include "adjustments.h"
#include "colour_samples.h"
#include "intake.h"
#include "luma_plane.h"
#include "quantise.h"
#include "scale.h"

namespace strixel::intake {
namespace {

constexpr int kLowestThreshold = 0;
constexpr int kHighestThreshold = 255;
constexpr std::uint64_t kRowsPerBand = 8;

OneBitResult Failed(IntakeFailure failure, std::string problem) { return {std::nullopt, failure, std::move(problem)}; }

// Returns an empty string when the options are valid. The checks run in order and the first
// problem found is the one reported; the adjustment checks come last.
std::string OptionProblem(const IntakeOptions& options) {
  if (options.threshold && (*options.threshold < kLowestThreshold || *options.threshold > kHighestThreshold)) {
    return "the threshold " + std::to_string(*options.threshold) + " is outside 0 to 255";
  }
  if (options.threshold && options.autoThreshold) return "a threshold and the automatic threshold exclude each other";
  // A dither is refused alongside either a fixed or an automatic threshold.
  if (options.dither != Dither::None && (options.threshold || options.autoThreshold)) {
    return "a dither and a threshold exclude each other";
  }
  if (options.fit && (options.fit->width == 0 || options.fit->height == 0)) {
    return "a fit of " + std::to_string(options.fit->width) + " x " + std::to_string(options.fit->height) +
           " pixels leaves no room for the picture";
  }
  return AdjustmentProblem(options);
}

std::string NoMemoryProblem(std::uint64_t width, std::uint64_t height) {
  return "no memory for a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

OneBitImage Quantise(const LumaImage& image, const IntakeOptions& options) {
  // Rows of no pixels take no work, however many there are.
  if (image.width == 0) return OneBitImage{0, image.height, 0, {}};
  if (options.dither != Dither::None) return DitherImage(image, options.dither);
  // The automatic threshold wins. Without it, an unset threshold falls back to kDefaultThreshold.
  const int threshold = options.autoThreshold ? OtsuThreshold(image) : options.threshold.value_or(kDefaultThreshold);
  return Threshold(image, threshold);
}

}  // namespace

OneBitResult ToOneBit(LumaImage image, const IntakeOptions& options) {
  if (auto problem = OptionProblem(options); !problem.empty()) return Failed(IntakeFailure::BadOptions, problem);
  // Compared in 64 bits so a large width * height cannot wrap. A 3 x 2 picture needs exactly 6
  // bytes.
  if (image.luma.size() != std::uint64_t{image.width} * image.height) {
    return Failed(IntakeFailure::BadOptions, "the luma plane holds " + std::to_string(image.luma.size()) +
                                                 " bytes for a picture of " + std::to_string(image.width) + " x " +
                                                 std::to_string(image.height) + " pixels");
  }
  // Taken before the image is moved into Adjusted; it fills both the fit's margins and the padding
  // rows.
  const std::uint8_t background = Luma(options.background);
  // width and height follow the size of the step in progress, so the NoMemory message names the
  // picture that could not be allocated.
  std::uint64_t width = image.width;
  std::uint64_t height = image.height;
  try {
    auto adjusted = Adjusted(std::move(image), options);
    if (!adjusted.image) return Failed(adjusted.failure, std::move(adjusted.problem));
    image = std::move(*adjusted.image);
    width = image.width;
    height = image.height;
    if (options.fit) {
      width = options.fit->width;
      height = options.fit->height;
      // The fit size is checked against mostPixels before FitInside allocates anything.
      if (auto problem = SizeProblem(width, height, options.mostPixels); !problem.empty()) {
        return Failed(IntakeFailure::TooLarge, "a fit of " + problem);
      }
      image = FitInside(image, *options.fit, background);
    }
    if (options.pad) {
      // Rounds up to whole bands of 8 rows: 13 rows become 16, and the new rows take the
      // background luma.
      height = (height + kRowsPerBand - 1) / kRowsPerBand * kRowsPerBand;
      // A height within 7 of the 32-bit maximum rounds past it and cannot be stored in
      // image.height.
      if (height > std::numeric_limits<std::uint32_t>::max()) {
        return Failed(IntakeFailure::TooLarge, "padding " + std::to_string(image.height) +
                                                   " rows to a multiple of 8 goes past the largest height");
      }
      image.luma.resize(static_cast<std::size_t>(width * height), background);
      image.height = static_cast<std::uint32_t>(height);
    }
    // Success leaves the failure kind and the problem text at their defaults.
    return {Quantise(image, options), {}, {}};
  } catch (const std::bad_alloc&) {
    return Failed(IntakeFailure::NoMemory, NoMemoryProblem(width, height));
  }
}

}  // namespace strixel::intake

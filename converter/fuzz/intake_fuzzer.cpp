// Any bytes through the whole intake, with options taken from the first
// four: never a crash, a read out of bounds, a leak or a large allocation,
// and every picture that comes out is well formed.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "intake.h"

namespace {

// Small enough that no input makes a picture that takes long to dither.
constexpr std::uint64_t kFuzzMostPixels = std::uint64_t{1} << 20;
constexpr std::size_t kOptionBytes = 4;
constexpr std::uint32_t kMostFitSide = 64;

using strixel::intake::Dither;
using strixel::intake::IntakeOptions;
using strixel::intake::OneBitImage;

// Without a fit, byte 2 chooses the changes before it: the turn (low two
// bits), a flip (next two), trim, negate, levels and a crop; byte 3 gives
// the levels, the crop's size and the gamma.
void ChangesFrom(std::uint8_t choice, std::uint8_t value, IntakeOptions& options) {
  options.rotation = 90 * (choice & 0x03);
  options.flip = static_cast<strixel::intake::Flip>(((choice >> 2) & 0x03) % 3);
  options.trim = (choice & 0x10) != 0;
  options.negate = (choice & 0x20) != 0;
  if (choice & 0x40) options.levels = strixel::intake::Levels{value / 2, value / 2 + 128};
  if (choice & 0x80) options.crop = strixel::intake::Area{value % 4u, value / 64u, value % 16u + 1, value / 16u + 1};
  if (value & 1) options.gamma = 0.1 + value / 26.0;
}

// Byte 0: dither (low three bits), automatic threshold, fit, pad, a dark
// background, and whether byte 1 is a threshold; byte 1 is also the frame;
// bytes 2 and 3 the fit's size, or the changes before it.
IntakeOptions OptionsFrom(std::span<const std::uint8_t> head) {
  IntakeOptions options;
  options.mostPixels = kFuzzMostPixels;
  const std::uint8_t flags = head[0];
  options.dither = static_cast<Dither>((flags & 0x07) % 5);
  if (options.dither == Dither::None) {
    if (flags & 0x08) {
      options.autoThreshold = true;
    } else if (flags & 0x80) {
      options.threshold = head[1];
    }
  }
  if (flags & 0x10) {
    options.fit = strixel::intake::Size{head[2] % kMostFitSide + 1u, head[3] % kMostFitSide + 1u};
  } else {
    ChangesFrom(head[2], head[3], options);
  }
  options.pad = (flags & 0x20) != 0;
  if (flags & 0x40) options.background = {20, 40, 60};
  options.frame = head[1] % 4u;
  return options;
}

bool WellFormed(const OneBitImage& image, const IntakeOptions& options) {
  if (image.stride != (std::uint64_t{image.width} + 7) / 8) return false;
  if (image.rows.size() != image.stride * image.height) return false;
  if (options.fit && (image.width != options.fit->width || image.height < options.fit->height)) return false;
  if (options.pad && image.height % 8 != 0) return false;
  const unsigned spareBits = static_cast<unsigned>(image.stride * 8 - image.width);
  const auto spareMask = static_cast<std::uint8_t>((1u << spareBits) - 1);
  for (std::uint64_t y = 0; spareBits != 0 && y < image.height; ++y) {
    if (image.rows[y * image.stride + image.stride - 1] & spareMask) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kOptionBytes) return 0;
  const std::span<const std::uint8_t> input(data, size);
  const IntakeOptions options = OptionsFrom(input.first(kOptionBytes));
  const auto result = strixel::intake::RunIntake(input.subspan(kOptionBytes), options);
  if (result.image && !WellFormed(*result.image, options)) std::abort();
  if (!result.image && result.problem.empty()) std::abort();
  return 0;
}

/*
 * Scales a luma picture by one factor into a box, centred on a background plane. PlaceInside
 * chooses the scaled size and the margins. FitInside then gives each direction an Axis, and for
 * each target row walks the source rows the down axis names and, within each, the columns the
 * across axis names. It divides the sum of luma times both weights by the product of the two
 * denominators, rounded.
 */
#include "scale.h"

#include <algorithm>
#include <vector>

namespace strixel::intake {
namespace {

// `to` pixels made of `from`: each target pixel's sources and their weights,
// which add up to Denominator().
class Axis {
 public:
  Axis(std::uint32_t from, std::uint32_t to) : from_(from), to_(to), shrinking_(to < from) {}

  // Shrinking weights for one target add up to from; enlarging gives a single source of weight 1.
  std::uint64_t Denominator() const { return shrinking_ ? from_ : 1; }

  template <typename Visit>
  void ForEachSource(std::uint64_t target, Visit visit) const {
    // E.g. 2 pixels into 3: targets 0, 1 and 2 take sources 2/6 = 0, 6/6 = 1 and 10/6 = 1; equal
    // sizes map each pixel to itself.
    if (!shrinking_) {
      // The source pixel under the target pixel's centre.
      visit((2 * target + 1) * from_ / (2 * std::uint64_t{to_}), std::uint64_t{1});
      return;
    }
    // In units of 1/to of a source pixel, the target covers [start, end).
    const std::uint64_t start = target * from_;
    const std::uint64_t end = start + from_;
    // E.g. 3 pixels into 2, target 0 spans [0, 3): source 0 covers [0, 2) for weight 2 and source
    // 1 covers [2, 3) for weight 1, adding up to 3.
    for (std::uint64_t source = start / to_; source * to_ < end; ++source) {
      const std::uint64_t overlap = std::min(end, (source + 1) * to_) - std::max(start, source * to_);
      visit(source, overlap);
    }
  }

 private:
  std::uint64_t from_;
  std::uint64_t to_;
  bool shrinking_;
};

std::uint64_t RoundedQuotient(std::uint64_t numerator, std::uint64_t denominator) {
  const std::uint64_t quotient = numerator / denominator;
  return numerator % denominator * 2 >= denominator ? quotient + 1 : quotient;
}

}  // namespace

Placement PlaceInside(std::uint32_t width, std::uint32_t height, Size box) {
  if (width == 0 || height == 0) return {box.width / 2, box.height / 2, 0, 0};
  std::uint64_t scaledWidth = box.width;
  std::uint64_t scaledHeight = box.height;
  // Each product of two 32-bit sizes fits in 64 bits.
  if (std::uint64_t{box.width} * height <= std::uint64_t{box.height} * width) {
    scaledHeight = std::clamp<std::uint64_t>(RoundedQuotient(std::uint64_t{height} * box.width, width), 1, box.height);
  } else {
    scaledWidth = std::clamp<std::uint64_t>(RoundedQuotient(std::uint64_t{width} * box.height, height), 1, box.width);
  }
  return {static_cast<std::uint32_t>((box.width - scaledWidth) / 2),
          static_cast<std::uint32_t>((box.height - scaledHeight) / 2), static_cast<std::uint32_t>(scaledWidth),
          static_cast<std::uint32_t>(scaledHeight)};
}

LumaImage FitInside(const LumaImage& source, Size box, std::uint8_t background) {
  LumaImage fitted;
  fitted.width = box.width;
  fitted.height = box.height;
  fitted.luma.assign(std::size_t{box.width} * box.height, background);
  const Placement place = PlaceInside(source.width, source.height, box);
  if (place.width == 0 || place.height == 0) return fitted;

  const Axis across(source.width, place.width);
  const Axis down(source.height, place.height);
  const std::uint64_t denominator = across.Denominator() * down.Denominator();
  std::vector<std::uint64_t> sums(place.width);
  for (std::uint32_t y = 0; y < place.height; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    down.ForEachSource(y, [&](std::uint64_t sourceRow, std::uint64_t rowWeight) {
      const std::uint8_t* row = source.luma.data() + sourceRow * source.width;
      for (std::uint32_t x = 0; x < place.width; ++x) {
        std::uint64_t sum = 0;
        across.ForEachSource(x, [&](std::uint64_t column, std::uint64_t weight) { sum += row[column] * weight; });
        sums[x] += sum * rowWeight;
      }
    });
    std::uint8_t* target = fitted.luma.data() + std::size_t{place.top + y} * box.width + place.left;
    for (std::uint32_t x = 0; x < place.width; ++x) {
      // Adding half the denominator rounds to nearest; e.g. black, white, white shrunk 3 into 2
      // gives the left pixel (0 * 2 + 255 * 1) / 3 = 85.
      target[x] = static_cast<std::uint8_t>((sums[x] + denominator / 2) / denominator);
    }
  }
  return fitted;
}

}  // namespace strixel::intake

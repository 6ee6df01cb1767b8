#include "quantise.h"

#include <array>
#include <vector>

namespace strixel::intake {
namespace {

constexpr int kLevels = 256;
constexpr int kMiddle = 128;  // error diffusion's own decision level
constexpr std::uint8_t kPureBlack = 0;
constexpr std::uint8_t kPureWhite = 255;

OneBitImage BlankImage(std::uint32_t width, std::uint32_t height) {
  OneBitImage image;
  image.width = width;
  image.height = height;
  image.stride = (std::uint64_t{width} + 7) / 8;
  image.rows.assign(static_cast<std::size_t>(image.stride * height), 0);
  return image;
}

void SetBlack(std::uint8_t* row, std::uint64_t x) { row[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8)); }

// Where part of a pixel's error goes: dx along the scan (mirrored on rows
// scanned right to left), dy rows down, weight in units of 2^-shift. On
// the pixel's own row the error only goes ahead.
struct Spread {
  int dx;
  std::size_t dy;
  int weight;
};
constexpr std::array<Spread, 4> kFloydSteinberg = {{{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}}};
constexpr int kFloydSteinbergShift = 4;
// Atkinson passes on six eighths of the error; the rest is dropped, which
// keeps contrast in light and dark areas.
constexpr std::array<Spread, 6> kAtkinson = {{{1, 0, 1}, {2, 0, 1}, {-1, 1, 1}, {0, 1, 1}, {1, 1, 1}, {0, 2, 1}}};
constexpr int kAtkinsonShift = 3;
constexpr std::size_t kMostReach = 2;  // the farthest any spread reaches, across or down

constexpr std::size_t kPendingRows = kMostReach + 1;
using PendingRows = std::array<std::int32_t*, kPendingRows>;

// One row of error diffusion in one direction. What goes further along the
// same row is carried in locals rather than stored and read back at once;
// the decision is made without a branch, as on a photograph it goes either
// way at random and a mispredicted branch would cost more than the rest of
// the pixel's work.
template <const auto& kSpreads, int kShift, int kDirection>
void DiffuseRow(const std::uint8_t* in, std::uint32_t width, const PendingRows& pending, std::uint8_t* out) {
  std::array<std::int32_t, kMostReach + 1> carried{};  // by distance ahead
  for (std::uint32_t i = 0; i < width; ++i) {
    const std::int64_t x = kDirection > 0 ? i : std::int64_t{width} - 1 - i;
    const std::int32_t arrived = pending[0][x] + carried[1];
    for (std::size_t ahead = 1; ahead < kMostReach; ++ahead) carried[ahead] = carried[ahead + 1];
    carried[kMostReach] = 0;
    const std::uint8_t luma = in[x];
    const auto bit = static_cast<unsigned>(7 - (x & 7));
    if (luma == kPureBlack || luma == kPureWhite) {
      out[x >> 3] |= static_cast<std::uint8_t>((luma == kPureBlack ? 1u : 0u) << bit);
      continue;
    }
    const std::int32_t value = luma + ((arrived + (1 << (kShift - 1))) >> kShift);
    const std::uint32_t black = value < kMiddle ? 1u : 0u;
    out[x >> 3] |= static_cast<std::uint8_t>(black << bit);
    const std::int32_t error = value - static_cast<std::int32_t>((1u - black) * 255u);
    for (const Spread& spread : kSpreads) {
      if (spread.dy == 0) {
        carried[static_cast<std::size_t>(spread.dx)] += error * spread.weight;
      } else {
        pending[spread.dy][x + spread.dx * kDirection] += error * spread.weight;
      }
    }
  }
}

template <const auto& kSpreads, int kShift>
OneBitImage Diffuse(const LumaImage& image) {
  OneBitImage out = BlankImage(image.width, image.height);
  const std::size_t paddedWidth = std::size_t{image.width} + 2 * kMostReach;
  // Errors still to arrive, in units of 2^-shift, for this row and the next
  // two: a ring of rows with a margin each side for spreads past the edge.
  std::vector<std::int32_t> errors(kPendingRows * paddedWidth, 0);
  for (std::uint32_t y = 0; y < image.height; ++y) {
    PendingRows pending{};
    for (std::size_t d = 0; d < kPendingRows; ++d) {
      pending[d] = errors.data() + (y + d) % kPendingRows * paddedWidth + kMostReach;
    }
    const std::uint8_t* in = image.luma.data() + std::size_t{y} * image.width;
    std::uint8_t* row = out.rows.data() + y * out.stride;
    if (y % 2 == 0) {
      DiffuseRow<kSpreads, kShift, 1>(in, image.width, pending, row);
    } else {
      DiffuseRow<kSpreads, kShift, -1>(in, image.width, pending, row);
    }
    std::fill(pending[0] - kMostReach, pending[0] - kMostReach + paddedWidth, 0);
  }
  return out;
}

// The ordered-dither index matrix of size n (a power of two), built from
// the 2 x 2 one: each step puts four copies of the smaller matrix, scaled by
// four, in the order of the 2 x 2 one.
template <std::size_t kSize>
constexpr std::array<std::array<int, kSize>, kSize> BayerIndices() {
  std::array<std::array<int, kSize>, kSize> matrix{};
  constexpr int kBase[2][2] = {{0, 2}, {3, 1}};
  for (std::size_t y = 0; y < kSize; ++y) {
    for (std::size_t x = 0; x < kSize; ++x) {
      int index = 0;
      for (std::size_t bit = kSize / 2; bit >= 1; bit /= 2) {
        index = index * 4 + kBase[(y / bit) % 2][(x / bit) % 2];
      }
      matrix[y][x] = index;
    }
  }
  return matrix;
}

// Black where luma < the threshold of the pixel's matrix cell; thresholds
// sit in the middle of equal steps, from 256 / (2 n^2) up, so 0 is always
// black and 255 always white.
template <std::size_t kSize>
OneBitImage Ordered(const LumaImage& image) {
  constexpr auto kIndices = BayerIndices<kSize>();
  std::array<std::array<int, kSize>, kSize> thresholds{};
  for (std::size_t y = 0; y < kSize; ++y) {
    for (std::size_t x = 0; x < kSize; ++x) {
      thresholds[y][x] = (2 * kIndices[y][x] + 1) * kLevels / static_cast<int>(2 * kSize * kSize);
    }
  }
  OneBitImage out = BlankImage(image.width, image.height);
  for (std::uint32_t y = 0; y < image.height; ++y) {
    const std::uint8_t* in = image.luma.data() + std::size_t{y} * image.width;
    std::uint8_t* row = out.rows.data() + y * out.stride;
    const auto& cells = thresholds[y % kSize];
    for (std::uint32_t x = 0; x < image.width; ++x) {
      if (in[x] < cells[x % kSize]) SetBlack(row, x);
    }
  }
  return out;
}

}  // namespace

int OtsuThreshold(const LumaImage& image) {
  std::array<std::uint64_t, kLevels> histogram{};
  for (const std::uint8_t luma : image.luma) ++histogram[luma];
  double total = 0;
  double totalSum = 0;
  for (std::size_t level = 0; level < histogram.size(); ++level) {
    total += static_cast<double>(histogram[level]);
    totalSum += static_cast<double>(histogram[level]) * static_cast<double>(level);
  }
  double darkCount = 0;
  double darkSum = 0;
  double best = -1;
  int first = kDefaultThreshold;
  int last = kDefaultThreshold;
  for (int threshold = 1; threshold < kLevels; ++threshold) {
    const auto count = static_cast<double>(histogram[static_cast<std::size_t>(threshold - 1)]);
    darkCount += count;
    darkSum += count * (threshold - 1);
    const double lightCount = total - darkCount;
    if (darkCount == 0 || lightCount == 0) continue;
    // The between-class variance times total^2.
    const double spread = total * darkSum - darkCount * totalSum;
    const double variance = spread * spread / (darkCount * lightCount);
    if (variance > best) {
      best = variance;
      first = last = threshold;
    } else if (variance == best && threshold == last + 1) {
      last = threshold;
    }
  }
  return (first + last + 1) / 2;
}

OneBitImage Threshold(const LumaImage& image, int threshold) {
  OneBitImage out = BlankImage(image.width, image.height);
  for (std::uint32_t y = 0; y < image.height; ++y) {
    const std::uint8_t* in = image.luma.data() + std::size_t{y} * image.width;
    std::uint8_t* row = out.rows.data() + y * out.stride;
    for (std::uint32_t x = 0; x < image.width; ++x) {
      if (in[x] < threshold) SetBlack(row, x);
    }
  }
  return out;
}

OneBitImage DitherImage(const LumaImage& image, Dither dither) {
  switch (dither) {
    case Dither::FloydSteinberg: return Diffuse<kFloydSteinberg, kFloydSteinbergShift>(image);
    case Dither::Atkinson: return Diffuse<kAtkinson, kAtkinsonShift>(image);
    case Dither::Bayer4: return Ordered<4>(image);
    case Dither::Bayer8: return Ordered<8>(image);
    case Dither::None: break;
  }
  return Threshold(image, kDefaultThreshold);
}

}  // namespace strixel::intake

/*
 * Builds 256-entry tone tables that say what each grey value becomes, and runs every luma pixel
 * through one in place, so a change of tone costs one lookup per pixel.
 */
#include "tone.h"

#include <cmath>

namespace strixel::intake {
namespace {

constexpr int kWhite = 255;

}  // namespace

ToneTable LevelsTable(Levels levels) {
  ToneTable table{};
  const int span = levels.white - levels.black;
  for (int grey = 0; grey <= kWhite; ++grey) {
    // Levels: the distance above black is clamped to 0..span, then scaled to 0..255 with span / 2
    // added for rounding; with black 50 and white 150, grey 100 gives (50 * 255 + 50) / 100 = 128.
    const int above = grey <= levels.black ? 0 : grey >= levels.white ? span : grey - levels.black;
    table[static_cast<std::size_t>(grey)] = static_cast<std::uint8_t>((above * kWhite + span / 2) / span);
  }
  return table;
}

ToneTable GammaTable(double gamma) {
  ToneTable table{};
  for (int grey = 0; grey <= kWhite; ++grey) {
    // With gamma 2, grey 64 gives 255 * sqrt(64 / 255), about 127.7, which rounds to 128.
    const double out = kWhite * std::pow(grey / double{kWhite}, 1.0 / gamma);
    table[static_cast<std::size_t>(grey)] = static_cast<std::uint8_t>(std::lround(out));
  }
  return table;
}

ToneTable NegateTable() {
  ToneTable table{};
  for (int grey = 0; grey <= kWhite; ++grey)
    table[static_cast<std::size_t>(grey)] = static_cast<std::uint8_t>(kWhite - grey);
  return table;
}

void ApplyTone(LumaImage& image, const ToneTable& table) {
  // A pixel is a byte, so it always indexes within the 256 entries.
  for (std::uint8_t& pixel : image.luma) pixel = table[pixel];
}

}  // namespace strixel::intake

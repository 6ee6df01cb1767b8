#pragma once

#include <cstdint>

#include "intake.h"
#include "luma.h"

namespace strixel::intake {

using strixel::Luma;

constexpr std::uint8_t Luma(Rgb colour) { return Luma(colour.red, colour.green, colour.blue); }

// One channel of a colour with coverage `alpha` laid over the background.
constexpr std::uint32_t Compose(std::uint32_t channel, std::uint32_t alpha, std::uint32_t background) {
  return (channel * alpha + background * (255 - alpha) + 127) / 255;
}

constexpr std::uint8_t ComposedLuma(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha,
                                    Rgb background) {
  if (alpha == 255) return Luma(red, green, blue);
  return Luma(Compose(red, alpha, background.red), Compose(green, alpha, background.green),
              Compose(blue, alpha, background.blue));
}

// A sample of 0..maxValue brought to 0..255 by rounding.
constexpr std::uint32_t ScaleSample(std::uint64_t value, std::uint64_t maxValue) {
  return static_cast<std::uint32_t>((value * 255 + maxValue / 2) / maxValue);
}

constexpr std::uint32_t Reduce16(std::uint32_t value) { return ScaleSample(value, 65535); }

}  // namespace strixel::intake

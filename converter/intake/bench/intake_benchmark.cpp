// The intake's cost per megapixel: decoding a PNG, and what each way of
// reaching one bit adds to it.
#include <benchmark/benchmark.h>

#include "intake.h"
#include "test_pictures.h"

namespace {

using strixel::intake::Dither;
using strixel::intake::IntakeOptions;
using strixel::intake::LumaImage;

// Each benchmark works on a kSide by kSide picture, 1024 x 1024 = 1,048,576 pixels, which is the
// count SetItemsProcessed adds per iteration.
constexpr std::uint32_t kSide = 1024;
// Paired with the three samples pushed for each pixel below.
constexpr int kTrueColour = 2;

// A photograph-like picture: smooth gradients with some noise, which
// compresses about as real pictures do.
const strixel::intake::testing::Bytes& MegapixelPng() {
  // The picture is built on the first call by an immediately run lambda held in a function-local
  // static, so the encoding is done once and stays out of every timed loop.
  static const auto png = [] {
    strixel::intake::testing::PngPicture picture;
    picture.width = picture.height = kSide;
    picture.colourType = kTrueColour;
    for (std::uint32_t y = 0; y < kSide; ++y) {
      for (std::uint32_t x = 0; x < kSide; ++x) {
        // A value from 0 to 16 that varies from pixel to pixel and is added to the first two
        // channels.
        const std::uint32_t noise = (x * 7919 + y * 104729) % 17;
        picture.samples.insert(picture.samples.end(), {static_cast<std::uint16_t>((x / 4 + noise) % 256),
                                                       static_cast<std::uint16_t>((y / 4 + noise) % 256),
                                                       static_cast<std::uint16_t>((x + y) / 8 % 256)});
      }
    }
    return strixel::intake::testing::EncodePng(picture);
  }();
  return png;
}

const LumaImage& MegapixelLuma() {
  // Decoded once from the same PNG with default options, so the LumaToOneBit, FitInto128x64 and
  // OtsuThreshold loops time only the one-bit step and not decoding.
  static const LumaImage luma = *strixel::intake::DecodeToLuma(MegapixelPng(), {}).image;
  return luma;
}

void DecodePng(benchmark::State& state) {
  // DoNotOptimize keeps each result alive so the work is not optimised away.
  for (auto _ : state) benchmark::DoNotOptimize(strixel::intake::DecodeToLuma(MegapixelPng(), {}));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kSide * kSide);
}

void PngToOneBit(benchmark::State& state) {
  IntakeOptions options;
  // The benchmark argument, 0 to 4 from DenseRange, is cast straight to Dither, so each run times
  // one dither by its enumerator value.
  options.dither = static_cast<Dither>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(strixel::intake::RunIntake(MegapixelPng(), options));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kSide * kSide);
}

// The one-bit step alone, on a plane already decoded (the copy included).
void LumaToOneBit(benchmark::State& state) {
  IntakeOptions options;
  options.dither = static_cast<Dither>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(strixel::intake::ToOneBit(MegapixelLuma(), options));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kSide * kSide);
}

void FitInto128x64(benchmark::State& state) {
  IntakeOptions options;
  options.fit = strixel::intake::Size{128, 64};
  options.dither = Dither::FloydSteinberg;
  for (auto _ : state) benchmark::DoNotOptimize(strixel::intake::ToOneBit(MegapixelLuma(), options));
}

void OtsuThreshold(benchmark::State& state) {
  IntakeOptions options;
  options.autoThreshold = true;
  for (auto _ : state) benchmark::DoNotOptimize(strixel::intake::ToOneBit(MegapixelLuma(), options));
}

BENCHMARK(DecodePng)->Unit(benchmark::kMillisecond);
BENCHMARK(PngToOneBit)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(LumaToOneBit)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
// FitInto128x64 and OtsuThreshold set no items processed, so they report only the time per
// iteration.
BENCHMARK(FitInto128x64)->Unit(benchmark::kMillisecond);
BENCHMARK(OtsuThreshold)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

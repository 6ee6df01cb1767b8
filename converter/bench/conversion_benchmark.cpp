// Making the declaration's text from a picture in memory, the work that
// grows with the number of pixels.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "declaration_writer.h"
#include "picture_loader.h"

namespace {

constexpr std::uint64_t kHeaderBytes = 14 + 40 + 8;

std::vector<std::uint8_t> RandomBitmap(std::uint32_t width, std::uint32_t height) {
  const std::uint64_t stride = (width + 31u) / 32u * 4u;
  std::vector<std::uint8_t> file(kHeaderBytes + stride * height);
  const auto put32 = [&file](std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(10, kHeaderBytes);
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  file[26] = 1;
  file[28] = 1;
  file[kHeaderBytes - 4] = file[kHeaderBytes - 3] = file[kHeaderBytes - 2] = 0xFF;  // index 1 white
  std::mt19937_64 random(42);
  for (std::size_t i = kHeaderBytes; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(random());
  return file;
}

// Takes the pieces and drops them, so that only the making of the text counts.
class DroppingSink : public strixel::TextSink {
 public:
  bool Write(const char* data, std::size_t size) override {
    benchmark::DoNotOptimize(data);
    benchmark::DoNotOptimize(size);
    return true;
  }
};

void WriteDeclaration(benchmark::State& state) {
  const auto side = static_cast<std::uint32_t>(state.range(0));
  const auto picture = strixel::DecodePicture(strixel::PictureKind::Bitmap, RandomBitmap(side, side)).picture;
  for (auto _ : state) {
    DroppingSink sink;
    benchmark::DoNotOptimize(strixel::WriteDeclaration(*picture, "picture", {}, sink));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * side * side / 8);
}

BENCHMARK(WriteDeclaration)->Arg(1024)->Arg(8192)->Arg(16384)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Writes the intake fuzzer's seed corpus: one small picture for each format
// and colour type, behind the four option bytes the fuzzer reads first.
// Usage: strixel_intake_seeds FOLDER
#include <spng.h>

#include <fstream>
#include <iostream>

#include "test_pictures.h"

namespace {

using strixel::intake::Rgb;
using strixel::intake::testing::Bytes;
namespace testing = strixel::intake::testing;

// Options: Floyd-Steinberg; Otsu; a 5 x 3 fit with padding; a threshold of
// 100 on a dark background; plain.
const Bytes kOptionHeads[] = {{0x01, 0, 0, 0}, {0x08, 0, 0, 0}, {0x30, 1, 4, 2}, {0xC0, 100, 0, 0}, {0x00, 0, 0, 0}};

// Picks the option head by variant modulo the five heads, so variant 7 gets {0x30, 1, 4, 2}; the
// head comes before the picture bytes, where the fuzzer reads its options first.
void Write(const std::string& folder, const std::string& name, std::size_t variant, const Bytes& picture) {
  Bytes seed = kOptionHeads[variant % std::size(kOptionHeads)];
  seed.insert(seed.end(), picture.begin(), picture.end());
  std::ofstream(folder + "/" + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
}

// Sample i is i * 37 modulo the limit: with a limit of 4 this gives 0, 1, 2, 3, 0, and so on, so
// small depths still use every value.
std::vector<std::uint16_t> Samples(std::size_t count, std::uint16_t modulo) {
  std::vector<std::uint16_t> samples;
  for (std::size_t i = 0; i < count; ++i) samples.push_back(static_cast<std::uint16_t>(i * 37 % modulo));
  return samples;
}

void WritePngs(const std::string& folder) {
  struct Kind {
    const char* name;
    int colourType, bitDepth, channels;
  };
  // Colour types follow PNG: 0 grey, 2 RGB, 3 indexed, 4 grey with alpha, 6 RGBA.
  const Kind kinds[] = {{"grey1", 0, 1, 1},      {"grey4", 0, 4, 1},  {"grey16", 0, 16, 1},
                        {"rgb8", 2, 8, 3},       {"rgb16", 2, 16, 3}, {"indexed2", 3, 2, 1},
                        {"greyalpha8", 4, 8, 2}, {"rgba8", 6, 8, 4},  {"rgba16", 6, 16, 4}};
  std::size_t variant = 0;
  for (const Kind& kind : kinds) {
    testing::PngPicture picture;
    picture.width = 5;
    picture.height = 4;
    picture.colourType = kind.colourType;
    picture.bitDepth = kind.bitDepth;
    // One-bit samples stay at 0 or 1, four-bit ones at 0 to 15, and sixteen-bit ones at 0 to
    // 65534.
    const auto modulo = static_cast<std::uint16_t>(kind.bitDepth == 16 ? 65535 : (1 << kind.bitDepth));
    // Twenty pixels (5 x 4) times the kind's channels, e.g. 80 samples for RGBA.
    picture.samples = Samples(20u * static_cast<std::size_t>(kind.channels), modulo);
    if (kind.colourType == SPNG_COLOR_TYPE_INDEXED) {
      picture.palette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {255, 255, 255}};
      // Only the first two palette entries get alpha; under PNG's rules the other entries stay
      // opaque.
      picture.paletteAlpha = {255, 128};
    }
    // Sample 1 is 37, so the second pixel of grey16 matches the transparent grey.
    if (kind.colourType == SPNG_COLOR_TYPE_GRAYSCALE && kind.bitDepth == 16) picture.transparentGrey = 37;
    // The three sixteen-bit kinds are written interlaced, and the rest are not.
    picture.interlaced = kind.bitDepth == 16;
    Write(folder, std::string("png_") + kind.name + ".png", variant++, testing::EncodePng(picture));
  }
}

void WriteGifs(const std::string& folder) {
  const std::vector<Rgb> palette = {{255, 255, 255}, {0, 0, 0}, {255, 0, 0}, {0, 255, 0}};
  // The three frames differ in place, size, transparency, disposal, interlacing and whether they
  // carry their own palette, so the animated seed covers each of these.
  testing::GifFrame first{0, 0, 4, 3, {0, 1, 2, 3, 1, 1, 1, 1, 2, 2, 2, 2}, {}, -1, 1, false};
  testing::GifFrame second{1, 1, 2, 2, {3, 0, 0, 3}, {}, 0, 2, true};
  testing::GifFrame third{0, 0, 2, 1, {1, 2}, palette, -1, 3, false};
  Write(folder, "gif_still.gif", 0, testing::EncodeGif({4, 3, palette, {first}}));
  Write(folder, "gif_animated.gif", 2, testing::EncodeGif({4, 3, palette, {first, second, third}}));
}

void WriteJpegs(const std::string& folder) {
  const std::pair<testing::JpegKind, int> kinds[] = {{testing::JpegKind::Grey, 1},
                                                     {testing::JpegKind::Colour, 3},
                                                     {testing::JpegKind::AdobeInks, 4},
                                                     {testing::JpegKind::AdobeYcck, 4}};
  std::size_t variant = 0;
  for (const auto& [kind, channels] : kinds) {
    // The final field is true only for the colour kind.
    testing::JpegPicture picture{8, 8, kind, {}, kind == testing::JpegKind::Colour};
    for (const std::uint16_t sample : Samples(64u * static_cast<std::size_t>(channels), 256)) {
      picture.samples.push_back(static_cast<std::uint8_t>(sample));
    }
    // Names join the channel count and the variant, e.g. jpeg_3_1.jpg for colour.
    Write(folder, "jpeg_" + std::to_string(channels) + "_" + std::to_string(variant) + ".jpg", variant,
          testing::EncodeJpeg(picture));
    ++variant;
  }
}

void WritePnms(const std::string& folder) {
  // ASCII forms P1 to P3 and binary forms P4 to P6; P3 uses a maximum of 1000, above one byte per
  // sample.
  Write(folder, "pnm_p1.pbm", 0, testing::ToBytes("P1\n3 2\n1 0 1\n0 1 0\n"));
  Write(folder, "pnm_p2.pgm", 1, testing::ToBytes("P2\n3 1\n4\n0 2 4\n"));
  Write(folder, "pnm_p3.ppm", 2, testing::ToBytes("P3\n2 1\n1000\n1000 0 0 0 0 1000\n"));
  Bytes p4 = testing::ToBytes("P4\n9 2\n");
  // Nine pixels in a row of P4 take two bytes, so two rows take four.
  p4.insert(p4.end(), {0xA5, 0x80, 0x5A, 0x00});
  Write(folder, "pnm_p4.pbm", 3, p4);
  Bytes p5 = testing::ToBytes("P5\n2 2\n65535\n");
  // A maximum of 65535 means two bytes per sample: 2 x 2 pixels, 8 bytes.
  p5.insert(p5.end(), {0, 255, 128, 128, 255, 255, 1, 2});
  Write(folder, "pnm_p5.pgm", 4, p5);
  Bytes p6 = testing::ToBytes("P6\n2 1\n255\n");
  p6.insert(p6.end(), {255, 0, 0, 0, 255, 0});
  Write(folder, "pnm_p6.ppm", 0, p6);
}

void WriteBmps(const std::string& folder) {
  const std::vector<std::uint32_t> palette = {0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00};
  const auto bitmap = [&](std::uint16_t bitCount, std::uint32_t compression, Bytes pixels,
                          std::vector<std::uint32_t> masks = {}, std::uint32_t headerSize = 40) {
    testing::BitmapFile file;
    file.headerSize = headerSize;
    file.width = 3;
    // A negative height stores the rows top-down under BMP's rules; only the 16-bit seed uses it.
    file.height = bitCount == 16 ? -2 : 2;
    file.bitCount = bitCount;
    file.compression = compression;
    if (bitCount <= 8) file.palette = palette;
    file.masks = std::move(masks);
    file.pixels = std::move(pixels);
    return testing::MakeBitmapFile(file);
  };
  Write(folder, "bmp_2.bmp", 0, bitmap(2, 0, testing::PaddedRows({{0x6C}, {0x1B}})));
  Write(folder, "bmp_4.bmp", 1, bitmap(4, 0, testing::PaddedRows({{0x12, 0x30}, {0x03, 0x10}})));
  Write(folder, "bmp_8.bmp", 2, bitmap(8, 0, testing::PaddedRows({{0, 1, 2}, {3, 2, 1}})));
  // Compression 1 is RLE8 and 2 is RLE4, so these pixel bytes are run codes, not padded rows.
  Write(folder, "bmp_rle8.bmp", 3, bitmap(8, 1, {3, 1, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1}));
  Write(folder, "bmp_rle4.bmp", 4, bitmap(4, 2, {3, 0x12, 0, 0, 0, 2, 1, 0, 1, 0x30, 0, 1}));
  Write(folder, "bmp_16.bmp", 0,
        bitmap(16, 0, testing::PaddedRows({{0, 0x7C, 0xE0, 0x03, 0x1F, 0}, {1, 2, 3, 4, 5, 6}})));
  Write(folder, "bmp_24.bmp", 1,
        bitmap(24, 0, testing::PaddedRows({{0, 0, 255, 0, 255, 0, 255, 0, 0}, Bytes(9, 128)})));
  // Compression 3 with a 124-byte header and an alpha mask; compression 6 below takes its masks
  // with the 40-byte header.
  Write(folder, "bmp_32_alpha.bmp", 2,
        bitmap(32, 3, testing::PaddedRows({Bytes(12, 200), {0, 0, 255, 128, 0, 255, 0, 0, 255, 0, 0, 255}}),
               {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 124));
  Write(folder, "bmp_32_fields.bmp", 3,
        bitmap(32, 6, testing::PaddedRows({Bytes(12, 7), Bytes(12, 250)}), {0xFF0000, 0xFF00, 0xFF, 0xFF000000}));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: strixel_intake_seeds FOLDER\n";
    // Any argument count other than one folder ends here with 64 before anything is written.
    return 64;
  }
  const std::string folder = argv[1];
  WritePngs(folder);
  WriteGifs(folder);
  WriteJpegs(folder);
  WritePnms(folder);
  WriteBmps(folder);
  return 0;
}

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bmp_builder.h"
#include "drawing.h"
#include "intake.h"

// Pictures made in the tests, written with the same libraries that read
// them (PNM and BMP by hand), and the drawings that results are compared
// with.
namespace strixel::intake::testing {

using Bytes = std::vector<std::uint8_t>;

using drawings::Drawing;
Drawing DrawingOf(const OneBitImage& image);
// A luma plane drawn the same way: '#' 0, '.' 255.
LumaImage LumaOf(const Drawing& drawing);
LumaImage FlatLuma(std::uint32_t width, std::uint32_t height, std::uint8_t luma);

struct PngPicture {
  std::uint32_t width = 0, height = 0;
  int colourType = 0;  // as the header stores it
  int bitDepth = 8;
  std::vector<std::uint16_t> samples;  // every channel of every pixel, top row first
  bool interlaced = false;
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> paletteAlpha;        // tRNS of an indexed picture
  std::optional<std::uint16_t> transparentGrey;  // tRNS of a grey one
  std::optional<Rgb> transparentColour;          // tRNS of a colour one (8 bits)
};
Bytes EncodePng(const PngPicture& picture);
// The signature and a header chunk of an 8-bit RGBA picture, and nothing
// after them.
Bytes PngHeaderOnly(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth = 8);

struct GifFrame {
  std::uint32_t left = 0, top = 0, width = 0, height = 0;
  std::vector<std::uint8_t> indices;  // top row first
  std::vector<Rgb> palette;           // empty: the global table
  int transparentIndex = -1;
  int disposal = 0;
  bool interlaced = false;
};
struct GifPicture {
  std::uint32_t width = 0, height = 0;
  std::vector<Rgb> palette;
  std::vector<GifFrame> frames;
};
Bytes EncodeGif(const GifPicture& picture);

enum class JpegKind { Grey, Colour, AdobeInks, AdobeYcck, PlainInks };
struct JpegPicture {
  std::uint32_t width = 0, height = 0;
  JpegKind kind = JpegKind::Colour;
  std::vector<std::uint8_t> samples;  // 1, 3 or 4 per pixel as the kind takes them, top row first
  bool progressive = false;
};
Bytes EncodeJpeg(const JpegPicture& picture);

// Bitmap files come from the one writer that the converter's tests use too.
using strixel::testing::BitmapFile;
using strixel::testing::MakeBitmapFile;
using strixel::testing::PaddedRows;

Bytes ToBytes(const std::string& text);

}  // namespace strixel::intake::testing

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

// One chunk as a PNG stores it: length, type, data and checksum.
Bytes PngChunk(const std::string& type, const Bytes& data);
// The same chunk `count` times over.
Bytes RepeatedPngChunk(const std::string& type, const Bytes& data, int count);
// The bytes in zlib's format, as PNG chunks hold compressed data.
Bytes Compressed(const Bytes& bytes);
// The PNG with `chunks` put in front of its first chunk of type `before`.
Bytes InsertPngChunks(const Bytes& png, const std::string& before, const Bytes& chunks);

struct GifFrame {
  std::uint32_t left = 0, top = 0, width = 0, height = 0;
  std::vector<std::uint8_t> indices;  // top row first
  std::vector<Rgb> palette;           // empty: the global table
  int transparentIndex = -1;
  int disposal = 0;
  int delay = 0;  // centiseconds
  bool interlaced = false;
};
struct GifPicture {
  std::uint32_t width = 0, height = 0;
  std::vector<Rgb> palette;
  std::vector<GifFrame> frames;
};
Bytes EncodeGif(const GifPicture& picture);

// A GIF written block by block whose frames are all of index 0, black, on
// a screen with a table of four colours: its data is the longest runs LZW
// codes, so a frame of 16384 x 16384 pixels takes about 100 KB, as in a
// decompression bomb.
struct OneColourFrame {
  std::uint16_t left = 0, top = 0, width = 0, height = 0;
};
Bytes OneColourGif(std::uint16_t width, std::uint16_t height, const std::vector<OneColourFrame>& frames);

enum class JpegKind { Grey, Colour, AdobeInks, AdobeYcck, PlainInks };
struct JpegPicture {
  std::uint32_t width = 0, height = 0;
  JpegKind kind = JpegKind::Colour;
  std::vector<std::uint8_t> samples;  // 1, 3 or 4 per pixel as the kind takes them, top row first
  bool progressive = false;
};
Bytes EncodeJpeg(const JpegPicture& picture);

// A progressive JPEG written marker by marker: a first DC scan of all its
// components, then `acScans` scans of the first AC band of the first
// component, none with any entropy-coded data (the decoder takes the
// missing data for zeros, visiting every block of the scan).
struct ProgressiveScans {
  std::uint16_t width = 8, height = 8;
  std::uint8_t components = 1;  // 1 or 3, none subsampled
  int acScans = 0;
};
Bytes HandMadeProgressiveJpeg(const ProgressiveScans& file);

// Bitmap files come from the one writer that the converter's tests use too.
using strixel::testing::BitmapFile;
using strixel::testing::MakeBitmapFile;
using strixel::testing::PaddedRows;

Bytes ToBytes(const std::string& text);

}  // namespace strixel::intake::testing

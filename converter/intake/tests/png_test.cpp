/*
 * Tests the PNG path of intake end to end. Each case builds a picture from raw samples, encodes it
 * with the testing helpers and decodes it. The result is compared with the expected one-byte luma
 * per pixel, or with the failure kind and message the decoder refuses the file with. Pictures are
 * one row of two pixels unless a test widens them. Background and pixel limit come from
 * IntakeOptions.
 */
#include <spng.h>

#include "decoding.h"

namespace strixel::intake {
namespace {

using testing::Bytes;
using testing::Decoded;
using testing::EncodePng;
using testing::InsertPngChunks;
using testing::PngChunk;
using testing::PngHeaderOnly;
using testing::PngPicture;
using testing::Refusal;
using testing::RefusalOf;
using testing::RepeatedPngChunk;

constexpr Rgb kBlue{0, 0, 255};  // luma 29

// One expected decode: the label printed on failure, the picture to encode and the luma of each
// pixel in row order.
struct ColourCase {
  const char* name;
  PngPicture picture;
  std::vector<std::uint8_t> luma;
};

// Samples are listed pixel by pixel with channels interleaved, so there must be width times the
// channels of the colour type. Tests that need more rows set height afterwards and fill samples
// themselves.
PngPicture Picture(int colourType, int bitDepth, std::vector<std::uint16_t> samples, std::uint32_t width = 2) {
  PngPicture picture;
  picture.width = width;
  picture.height = 1;
  picture.colourType = colourType;
  picture.bitDepth = bitDepth;
  picture.samples = std::move(samples);
  return picture;
}

// Two pixels, index 0 and `index`, over a palette of index + 1 entries that is black except for a
// green last one. The luma is therefore always {0, 150}, and the palette is just long enough to
// hold the index.
PngPicture Indexed(int bitDepth, std::uint16_t index) {
  PngPicture picture = Picture(SPNG_COLOR_TYPE_INDEXED, bitDepth, {0, index});
  picture.palette.assign(std::size_t{index} + 1, Rgb{0, 0, 0});
  picture.palette[index] = {0, 255, 0};
  return picture;
}

// Red is 76, green 150, blue 29; a 16-bit 0x00FF is 1 by rounding (a shift
// would make it 0), 0x8080 is 128; half-covered pixels are laid on white.
TEST(Png, EveryColourTypeAndDepthGivesTheLumaOfItsColours) {
  // Grey scales by depth: at 2 bits, 1 and 2 of 3 give 85 and 170. For colour alpha 8, red 255 at
  // alpha 128 over white keeps green and blue at 127, and (299 * 255 + 587 * 127 + 114 * 127 +
  // 500) / 1000 = 165.
  const std::vector<ColourCase> cases = {
      {"grey 1", Picture(SPNG_COLOR_TYPE_GRAYSCALE, 1, {0, 1}), {0, 255}},
      {"grey 2", Picture(SPNG_COLOR_TYPE_GRAYSCALE, 2, {1, 2}), {85, 170}},
      {"grey 4", Picture(SPNG_COLOR_TYPE_GRAYSCALE, 4, {5, 10}), {85, 170}},
      {"grey 8", Picture(SPNG_COLOR_TYPE_GRAYSCALE, 8, {7, 200}), {7, 200}},
      {"grey 16", Picture(SPNG_COLOR_TYPE_GRAYSCALE, 16, {0x00FF, 0x8080}), {1, 128}},
      {"colour 8", Picture(SPNG_COLOR_TYPE_TRUECOLOR, 8, {255, 0, 0, 0, 0, 255}), {76, 29}},
      {"colour 16", Picture(SPNG_COLOR_TYPE_TRUECOLOR, 16, {0xFFFF, 0, 0, 0, 0xFFFF, 0}), {76, 150}},
      {"indexed 1", Indexed(1, 1), {0, 150}},
      {"indexed 2", Indexed(2, 3), {0, 150}},
      {"indexed 4", Indexed(4, 9), {0, 150}},
      {"indexed 8", Indexed(8, 200), {0, 150}},
      {"grey alpha 8", Picture(SPNG_COLOR_TYPE_GRAYSCALE_ALPHA, 8, {200, 255, 0, 0}), {200, 255}},
      {"grey alpha 16", Picture(SPNG_COLOR_TYPE_GRAYSCALE_ALPHA, 16, {0, 0x8080, 0x00FF, 0xFFFF}), {127, 1}},
      {"colour alpha 8", Picture(SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, {255, 0, 0, 128, 0, 0, 255, 255}), {165, 29}},
      {"colour alpha 16",
       Picture(SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 16, {0xFFFF, 0, 0, 0x8080, 0, 0xFFFF, 0, 0}),
       {165, 255}},
  };
  // Picture defaults to width 2, so each decode is also checked to keep the row whole.
  for (const auto& [name, picture, luma] : cases) {
    const LumaImage image = Decoded(EncodePng(picture));
    EXPECT_EQ(image.width, 2u) << name;
    EXPECT_EQ(image.luma, luma) << name;
  }
}

TEST(Png, TransparencyIsComposedOverTheBackgroundChannelByChannel) {
  IntakeOptions onBlue;
  onBlue.background = kBlue;
  // Red at 128 over blue: red 128, blue 127, so (299 * 128 + 114 * 127 + 500) / 1000.
  EXPECT_EQ(
      Decoded(EncodePng(Picture(SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, {255, 0, 0, 128, 255, 255, 255, 0})), onBlue).luma,
      (std::vector<std::uint8_t>{53, 29}));

  // Grey 1 at 128 over black is 128 / 255: a half that rounds up to 1.
  IntakeOptions onBlack;
  onBlack.background = {0, 0, 0};
  EXPECT_EQ(Decoded(EncodePng(Picture(SPNG_COLOR_TYPE_GRAYSCALE_ALPHA, 8, {1, 128, 1, 127})), onBlack).luma,
            (std::vector<std::uint8_t>{1, 0}));

  // Index 1 (green) gets alpha 0 while index 0 (black) stays opaque, so only the second pixel
  // shows the background's 29.
  PngPicture palette = Indexed(8, 1);
  palette.paletteAlpha = {255, 0};
  EXPECT_EQ(Decoded(EncodePng(palette), onBlue).luma, (std::vector<std::uint8_t>{0, 29}));

  PngPicture grey = Picture(SPNG_COLOR_TYPE_GRAYSCALE, 8, {7, 200});
  // Only pixels whose sample equals the key vanish: 7 becomes the background, while 200 is kept.
  grey.transparentGrey = 7;
  EXPECT_EQ(Decoded(EncodePng(grey), onBlue).luma, (std::vector<std::uint8_t>{29, 200}));

  PngPicture colour = Picture(SPNG_COLOR_TYPE_TRUECOLOR, 8, {255, 0, 0, 0, 255, 0});
  colour.transparentColour = Rgb{0, 255, 0};
  EXPECT_EQ(Decoded(EncodePng(colour), onBlue).luma, (std::vector<std::uint8_t>{76, 29}));
}

// A grey ramp whose luma is its own sample value, so every pixel of every
// pass is checked in place.
TEST(Png, InterlacedPicturesArriveWhole) {
  // 13 by 11 is not a multiple of the 8-pixel Adam7 grid, so later passes cover partial blocks at
  // the right and bottom edges.
  PngPicture picture = Picture(SPNG_COLOR_TYPE_GRAYSCALE, 8, {}, 13);
  picture.height = 11;
  picture.interlaced = true;
  std::vector<std::uint8_t> expected;
  for (std::uint32_t y = 0; y < picture.height; ++y) {
    for (std::uint32_t x = 0; x < picture.width; ++x) {
      // The cast wraps: at x 12, y 10 the sum 494 becomes 238.
      expected.push_back(static_cast<std::uint8_t>(x * 17 + y * 29));
      picture.samples.push_back(expected.back());
    }
  }
  EXPECT_EQ(Decoded(EncodePng(picture)).luma, expected);

  PngPicture wide = picture;
  wide.colourType = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  wide.bitDepth = 16;
  wide.samples.clear();
  for (const std::uint8_t luma : expected) {
    // Times 257 fills both bytes, so 200 becomes 0xC8C8 and scales back to exactly 200. Equal
    // opaque channels give luma equal to that grey.
    const auto sample = static_cast<std::uint16_t>(luma * 257);
    wide.samples.insert(wide.samples.end(), {sample, sample, sample, 0xFFFF});
  }
  EXPECT_EQ(Decoded(EncodePng(wide)).luma, expected);
}

// Only the header is there: a decoder that allocated before checking
// would report no memory, or the missing data, instead.
TEST(Png, APictureOverTheLimitIsRefusedFromItsHeader) {
  // 268435456 is 16384 * 16384, so the second header is one row over the limit.
  EXPECT_EQ(RefusalOf(PngHeaderOnly(100000, 100000)),
            (Refusal{IntakeFailure::TooLarge, "100000 x 100000 pixels is more than the limit of 268435456"}));
  EXPECT_EQ(RefusalOf(PngHeaderOnly(16384, 16385)),
            (Refusal{IntakeFailure::TooLarge, "16384 x 16385 pixels is more than the limit of 268435456"}));
}

// A zTXt chunk's data: a keyword and a megabyte of text, compressed.
Bytes CompressedMegabyteOfText() {
  // zTXt data is a keyword, a zero terminator and a compression method byte (0, deflate), then the
  // compressed text.
  Bytes data = {'b', 'i', 'g', 0, 0};
  const Bytes text = testing::Compressed(Bytes(std::size_t{1} << 20, '0'));
  data.insert(data.end(), text.begin(), text.end());
  return data;
}

// Text, profiles and private chunks draw nothing: however many a valid
// file has, and however much text they unpack to, the picture is decoded.
TEST(Png, AncillaryChunksInAnyNumberDoNotStopAPicture) {
  // Index 1 has alpha 0, so with default options it lies on white and its expected luma is 255.
  PngPicture indexed = Indexed(8, 1);
  indexed.paletteAlpha = {255, 0};
  const Bytes grey = EncodePng(Picture(SPNG_COLOR_TYPE_GRAYSCALE, 8, {7, 200}));
  // The explicit length keeps the zero between keyword and text, which construction from a plain C
  // string would stop at.
  const Bytes text = testing::ToBytes(std::string("Comment\0a few words", 19));
  const struct {
    const char* name;
    Bytes file;
    std::vector<std::uint8_t> luma;
  } cases[] = {
      {"5000 text chunks before the image data",
       InsertPngChunks(grey, "IDAT", RepeatedPngChunk("tEXt", text, 5000)),
       {7, 200}},
      {"5000 text chunks after it", InsertPngChunks(grey, "IEND", RepeatedPngChunk("tEXt", text, 5000)), {7, 200}},
      {"5000 private chunks", InsertPngChunks(grey, "IDAT", RepeatedPngChunk("prVt", {1, 2, 3}, 5000)), {7, 200}},
      {"80 MiB of compressed text",
       InsertPngChunks(grey, "IDAT", RepeatedPngChunk("zTXt", CompressedMegabyteOfText(), 80)),
       {7, 200}},
      {"5000 text chunks between the palette and its transparency",
       InsertPngChunks(EncodePng(indexed), "tRNS", RepeatedPngChunk("tEXt", text, 5000)),
       {0, 255}},
  };
  for (const auto& [name, file, luma] : cases) EXPECT_EQ(Decoded(file).luma, luma) << name;
}

TEST(Png, DamagedFilesAreRefusedWithWhatIsWrong) {
  // The samples vary from pixel to pixel, so the compressed image data fills much of the file and
  // cutting it in half lands inside it.
  PngPicture picture = Picture(SPNG_COLOR_TYPE_GRAYSCALE, 8, {}, 64);
  picture.height = 64;
  for (int i = 0; i < 64 * 64; ++i) picture.samples.push_back(static_cast<std::uint16_t>(i * 7919 % 251));
  const Bytes valid = EncodePng(picture);
  // Checking that the untouched file decodes means each refusal below comes from the damage alone.
  ASSERT_EQ(Decoded(valid).width, 64u);

  const Bytes cutInData(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(valid.size() / 2));
  EXPECT_EQ(RefusalOf(cutInData), (Refusal{IntakeFailure::Damaged, "a PNG file that ends inside its image data"}));
  // 20 bytes are the 8-byte signature, the chunk's length and type, and 4 of its 13 data bytes.
  const Bytes cutInHeader(valid.begin(), valid.begin() + 20);
  EXPECT_EQ(RefusalOf(cutInHeader), (Refusal{IntakeFailure::Damaged, "a PNG file that ends inside its header"}));
  Bytes badChecksum = valid;
  // 8 signature + 4 length + 4 type + 13 data puts the checksum at offset 29.
  badChecksum[29] ^= 0xFF;  // the header chunk's checksum
  EXPECT_EQ(RefusalOf(badChecksum), (Refusal{IntakeFailure::Damaged, "a damaged PNG file (invalid chunk checksum)"}));
  // The third argument is the bit depth; 7 is not a depth PNG allows, and the header alone is
  // enough to refuse it.
  EXPECT_EQ(RefusalOf(PngHeaderOnly(1, 1, 7)),
            (Refusal{IntakeFailure::Damaged, "a damaged PNG file (invalid bit depth)"}));
}

}  // namespace
}  // namespace strixel::intake

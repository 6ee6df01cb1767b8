/*
 * Builds BMP files with MakeBitmapFile from a BitmapFile description and checks the luma
 * DecodeToLuma gives for each depth, row order and compression. It also checks the refusal for
 * each damaged or unsupported file. The palette and true-colour cases use red, green and blue,
 * whose lumas 76, 150 and 29 follow the weights 0.299, 0.587 and 0.114.
 */
#include "decoding.h"

namespace strixel::intake {
namespace {

using testing::BitmapFile;
using testing::Bytes;
using testing::Decoded;
using testing::MakeBitmapFile;
using testing::PaddedRows;
using testing::Refusal;
using testing::RefusalOf;

// Compression codes as the BMP header stores them: none, 8-bit runs, 4-bit runs, bit fields and
// alpha bit fields.
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;
// The size of a version 5 information header, which holds the masks, an alpha mask among them, in
// its own fields.
constexpr std::uint32_t kV5 = 124;

// Palette entries: white, black, red (luma 76), green (150).
const std::vector<std::uint32_t> kPalette = {0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00};

BitmapFile Bitmap(std::int32_t width, std::int32_t height, std::uint16_t bitCount, std::vector<Bytes> storedRows,
                  std::uint32_t compression = kRgb) {
  BitmapFile file;
  file.width = width;
  file.height = height;
  file.bitCount = bitCount;
  file.compression = compression;
  // Only depths of 8 bits or fewer get the palette; deeper pixels hold their colour themselves.
  if (bitCount <= 8) file.palette = kPalette;
  file.pixels = PaddedRows(storedRows);
  return file;
}

// 40 is the size of the plain information header, after which the masks follow.
BitmapFile WithMasks(BitmapFile file, std::vector<std::uint32_t> masks, std::uint32_t headerSize = 40) {
  file.masks = std::move(masks);
  file.headerSize = headerSize;
  return file;
}

struct BmpCase {
  const char* name;
  BitmapFile file;
  std::vector<std::uint8_t> luma;  // top row first
};

// Rows are stored bottom row first unless the height is negative.
TEST(Bmp, EveryDepthGivesTheLumaOfItsColours) {
  // E.g. the 1-bit top row is stored last, and 0xA0 gives the indices 1, 0, 1: black, white,
  // black. The 2-bit pairs 01, 10, 11, read from the high bits, give black, red, green.
  const std::vector<BmpCase> cases = {
      {"1 bit", Bitmap(3, 2, 1, {{0x40}, {0xA0}}), {0, 255, 0, 255, 0, 255}},
      {"2 bits", Bitmap(3, 1, 2, {{0b01'10'11'00}}), {0, 76, 150}},
      {"4 bits", Bitmap(3, 1, 4, {{0x12, 0x30}}), {0, 76, 150}},
      {"8 bits", Bitmap(3, 2, 8, {{3, 3, 3}, {0, 1, 2}}), {255, 0, 76, 150, 150, 150}},
      {"8 bits top-down", Bitmap(3, -2, 8, {{3, 3, 3}, {0, 1, 2}}), {150, 150, 150, 255, 0, 76}},
      {"16 bits, 5-5-5", Bitmap(2, 1, 16, {{0x00, 0x7C, 0xE0, 0x03}}), {76, 150}},
      {"16 bits, 5-6-5 fields",
       WithMasks(Bitmap(2, 1, 16, {{0xE0, 0x07, 0x00, 0x80}}, kBitFields), {0xF800, 0x07E0, 0x001F}),
       {150, 39}},
      {"24 bits", Bitmap(2, 1, 24, {{0, 0, 255, 255, 0, 0}}), {76, 29}},
      // The fourth byte of a plain 32-bit pixel is no alpha.
      {"32 bits", Bitmap(2, 1, 32, {{0, 0, 255, 0, 0, 255, 0, 0}}), {76, 150}},
      {"32 bits, fields behind the header",
       WithMasks(Bitmap(1, 1, 32, {{0, 0, 255, 0}}, kBitFields), {0x00FF0000, 0x0000FF00, 0x000000FF}),
       {76}},
      {"32 bits, alpha fields behind the header",
       WithMasks(Bitmap(2, 1, 32, {{0, 0, 255, 128, 0, 0, 255, 0}}, kAlphaBitFields),
                 {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}),
       {165, 255}},
      {"32 bits, alpha fields in a V5 header",
       WithMasks(Bitmap(2, 1, 32, {{0, 0, 255, 128, 0, 0, 255, 255}}, kBitFields),
                 {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, kV5),
       {165, 76}},
  };
  // The alpha cases composite over the default white background: red at alpha 128 gives about 76 *
  // 128/255 + 255 * 127/255 = 165, and alpha 0 gives the background's 255.
  for (const auto& [name, file, luma] : cases) {
    EXPECT_EQ(Decoded(MakeBitmapFile(file)).luma, luma) << name;
  }
}

// Bottom row: a run of four; middle row: three literal indices and an end
// of line; top row: a move two to the right, one pixel, end of bitmap.
// Pixels that no run reaches show the background.
TEST(Bmp, RunLengthRowsAreExpandedAndSkippedPixelsShowTheBackground) {
  // The 0, 3 absolute run of three indices ends with a pad byte 0, so the next code starts on an
  // even byte; the 4-bit stream packs its three indices into 0x12, 0x10 and needs no pad.
  const BitmapFile rle8 = Bitmap(4, 3, 8, {{4, 1, 0, 0, 0, 3, 1, 2, 1, 0, 0, 0, 0, 2, 2, 0, 1, 3, 0, 1}}, kRle8);
  const BitmapFile rle4 = Bitmap(4, 3, 4, {{4, 0x11, 0, 0, 0, 3, 0x12, 0x10, 0, 0, 0, 2, 2, 0, 1, 0x30, 0, 1}}, kRle4);
  IntakeOptions onBlue;
  onBlue.background = {0, 0, 255};
  // Blue's luma 29 marks the pixels no run wrote: the middle row's fourth and the top row's first,
  // second and fourth.
  const std::vector<std::uint8_t> expected = {29, 29, 150, 29, 0, 76, 0, 29, 0, 0, 0, 0};
  EXPECT_EQ(Decoded(MakeBitmapFile(rle8), onBlue).luma, expected);
  EXPECT_EQ(Decoded(MakeBitmapFile(rle4), onBlue).luma, expected);
}

TEST(Bmp, DamagedFilesAreRefusedWithWhatIsWrong) {
  const BitmapFile valid = Bitmap(3, 2, 8, {{3, 3, 3}, {0, 1, 2}});
  ASSERT_EQ(Decoded(MakeBitmapFile(valid)).width, 3u);
  const auto refusal = [](const std::string& problem) { return Refusal{IntakeFailure::Damaged, problem}; };

  BitmapFile negative = valid;
  negative.width = -3;
  EXPECT_EQ(RefusalOf(MakeBitmapFile(negative)), refusal("a BMP file with a negative width"));
  BitmapFile noWidth = valid;
  noWidth.width = 0;
  EXPECT_EQ(RefusalOf(MakeBitmapFile(noWidth)), refusal("a picture of 0 x 2 pixels has nothing to convert"));
  BitmapFile oddDepth = valid;
  oddDepth.bitCount = 7;
  EXPECT_EQ(RefusalOf(MakeBitmapFile(oddDepth)), refusal("a BMP file of 7 bits per pixel"));
  // Dropping the last byte leaves the last stored row one byte short.
  Bytes cut = MakeBitmapFile(valid);
  cut.pop_back();
  EXPECT_EQ(RefusalOf(cut), refusal("a BMP file that ends inside its pixel rows"));
  // Two bytes short, the stream keeps only its first run of four and an end of line.
  Bytes cutRuns = MakeBitmapFile(Bitmap(4, 3, 8, {{4, 1, 0, 0, 4, 1}}, kRle8));
  cutRuns.resize(cutRuns.size() - 2);
  EXPECT_EQ(RefusalOf(cutRuns), refusal("a BMP file that ends inside its pixel rows"));
  BitmapFile wrongRuns = valid;
  wrongRuns.compression = kRle4;
  EXPECT_EQ(RefusalOf(MakeBitmapFile(wrongRuns)),
            refusal("a BMP file with 4-bit run-length compression at 8 bits per pixel"));
  EXPECT_EQ(RefusalOf(MakeBitmapFile(WithMasks(Bitmap(1, 1, 24, {{0, 0, 0}}, kBitFields), {1, 2, 4}))),
            refusal("a BMP file with bit fields at 24 bits per pixel"));
  BitmapFile unknown = valid;
  unknown.compression = 4;
  EXPECT_EQ(RefusalOf(MakeBitmapFile(unknown)), refusal("a BMP file compressed with method 4, which is not read here"));
  // One mask where bit fields at 32 bits need three, so the file ends before the masks do.
  Bytes masksCut = MakeBitmapFile(WithMasks(BitmapFile{40, 0, 1, 32, kBitFields, {}, {}, {}}, {0xFF}));
  EXPECT_EQ(RefusalOf(masksCut), refusal("a BMP file that ends inside its bit masks"));
  Bytes badHeader = MakeBitmapFile(valid);
  // Byte 14 opens the information header's size field, just after the 14-byte file header.
  badHeader[14] = 100;
  EXPECT_EQ(RefusalOf(badHeader),
            refusal("a damaged BMP file (the information header has 100 bytes, a size no bitmap has)"));

  IntakeOptions small;
  // 3 x 2 = 6 pixels is over this limit of 5, so the file is refused as too large rather than as
  // damaged.
  small.mostPixels = 5;
  EXPECT_EQ(RefusalOf(MakeBitmapFile(valid), small),
            (Refusal{IntakeFailure::TooLarge, "3 x 2 pixels is more than the limit of 5"}));
}

}  // namespace
}  // namespace strixel::intake

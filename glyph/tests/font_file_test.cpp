/*
 * Checks ReadFontFile against FreeType itself. Scalable fonts read at a pixel size must give
 * FreeType's mono bitmaps, offsets and rounded advances, glyph for glyph. Bitmap fonts in BDF, PCF
 * and gzipped PCF must keep each glyph's box and width. FreeTypeFace loads the same bytes on its
 * own and renders each code, and RowsOf turns both sides into rows of '#' and '.'. Further tests
 * list lacked codes and the refusals, each with its failure kind and message; some read fonts
 * installed on the system.
 */
#include "font_file.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include "character_code.h"
#include "font_test_support.h"
#include "pcf_fixture.h"

namespace glyphwright {
namespace {

using testing::FileBytes;
using testing::kDejaVuSans;
using testing::Lines;

// A glyph as FreeType's own mono renderer gives it, read from its bitmap as
// FreeType's documentation describes FT_Bitmap: rows `pitch` bytes apart,
// the leftmost pixel in a byte's top bit.
struct MonoGlyph {
  std::vector<std::string> rows;
  // bitmap_left: pixels from the pen to the bitmap's leftmost column.
  int left = 0;
  // bitmap_top: pixels from the baseline up to the bitmap's top row.
  int top = 0;
  // In 1/64 pixel, so 12 pixels is 768.
  long advance = 0;  // 26.6
};

// Owns one FreeType library and one face; the face reads from bytes_, so the copy must outlive it,
// and its declaration before the handles keeps it built first.
class FreeTypeFace {
 public:
  FreeTypeFace(const std::string& bytes, int pixelSize) : bytes_(bytes) {
    EXPECT_EQ(FT_Init_FreeType(&library_), 0);
    EXPECT_EQ(FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(bytes_.data()),
                                 static_cast<FT_Long>(bytes_.size()), 0, &face_),
              0);
    // A scalable face is set to pixelSize per em; a bitmap face takes its first strike and ignores
    // pixelSize.
    if (FT_IS_SCALABLE(face_)) {
      EXPECT_EQ(FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)), 0);
    } else {
      EXPECT_EQ(FT_Select_Size(face_, 0), 0);
    }
  }
  ~FreeTypeFace() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  MonoGlyph Render(std::uint32_t code) {
    MonoGlyph glyph;
    const FT_UInt index = FT_Get_Char_Index(face_, code);
    // Index 0 is the missing glyph, so every code rendered must be in the font.
    EXPECT_NE(index, 0u) << code;
    EXPECT_EQ(FT_Load_Glyph(face_, index, FT_LOAD_TARGET_MONO), 0);
    // Bitmap faces load as bitmaps already; only outlines need rendering.
    if (face_->glyph->format != FT_GLYPH_FORMAT_BITMAP) {
      EXPECT_EQ(FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_MONO), 0);
    }
    const FT_Bitmap& bitmap = face_->glyph->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      std::string line;
      for (unsigned column = 0; column < bitmap.width; ++column) {
        // A pixel's byte is row * pitch + column / 8, and its bit counts down from the top: column
        // 9 of row 2 reads byte 2 * pitch + 1 under mask 0x40.
        const unsigned char byte = bitmap.buffer[static_cast<long>(row) * bitmap.pitch + column / 8];
        line += (byte & (0x80 >> (column % 8))) ? '#' : '.';
      }
      glyph.rows.push_back(line);
    }
    glyph.left = face_->glyph->bitmap_left;
    glyph.top = face_->glyph->bitmap_top;
    glyph.advance = face_->glyph->advance.x;
    return glyph;
  }
  FT_Face Face() const { return face_; }

 private:
  std::string bytes_;
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

std::vector<std::string> RowsOf(const InkGlyph& glyph) {
  std::vector<std::string> rows;
  for (int row = 0; row < glyph.height; ++row) {
    std::string line;
    for (int column = 0; column < glyph.width; ++column) line += glyph.IsBlack(column, row) ? '#' : '.';
    rows.push_back(line);
  }
  return rows;
}

// Each glyph must be exactly FreeType's: its pixels, its place against the
// pen, its advance rounded to whole pixels.
void ExpectFreeTypeGlyphs(const std::string& bytes, const InkFont& font) {
  FreeTypeFace face(bytes, font.pixelSize);
  for (const InkGlyph& glyph : font.glyphs) {
    const MonoGlyph expected = face.Render(glyph.code);
    SCOPED_TRACE(CodeDescription(glyph.code));
    EXPECT_EQ(RowsOf(glyph), expected.rows);
    // Offsets are compared only when there is a pixel to place, so an empty bitmap such as the
    // space's is skipped. yOffset is the bottom row's height over the baseline, so a glyph 7 high
    // with top 7 has yOffset 0.
    if (!expected.rows.empty() && !expected.rows[0].empty()) {
      EXPECT_EQ(glyph.xOffset, expected.left);
      EXPECT_EQ(glyph.yOffset + glyph.height, expected.top);
    }
    // Rounded to the nearest pixel: an advance of 450 gives (450 + 32) / 64 = 7, and 480 gives 8.
    EXPECT_EQ(glyph.advance, (expected.advance + 32) / 64);
  }
}

std::vector<std::uint32_t> CodesFrom(std::uint32_t first, std::uint32_t last) {
  std::vector<std::uint32_t> codes;
  for (std::uint32_t code = first; code <= last; ++code) codes.push_back(code);
  return codes;
}

class DejaVuAtSize : public ::testing::TestWithParam<int> {};

TEST_P(DejaVuAtSize, GivesFreeTypesMonoGlyphs) {
  const std::string bytes = FileBytes(kDejaVuSans);
  ASSERT_FALSE(bytes.empty()) << kDejaVuSans << " (fonts-dejavu-core) is missing";
  std::vector<std::uint32_t> codes = CodesFrom(0x20, 0x7E);
  codes.push_back(0xB0);
  codes.push_back(0x416);
  const InkFontResult result = ReadFontFile(bytes, {GetParam(), codes});
  ASSERT_TRUE(result.font) << result.message;
  // Every code asked for is in DejaVu Sans, so nothing is missing and the glyphs line up one for
  // one with the codes.
  EXPECT_TRUE(result.missing.empty());
  EXPECT_EQ(result.font->name, "DejaVu Sans Book");
  EXPECT_EQ(result.font->pixelSize, GetParam());
  ASSERT_EQ(result.font->glyphs.size(), codes.size());
  ExpectFreeTypeGlyphs(bytes, *result.font);
  // The space has no black pixel but moves the pen.
  const InkGlyph& space = result.font->glyphs[0];
  // A black pixel is stored as 1, so the space holds none.
  EXPECT_EQ(std::count(space.pixels.begin(), space.pixels.end(), 1), 0);
  EXPECT_GT(result.font->glyphs[0].advance, 0);
}

INSTANTIATE_TEST_SUITE_P(PixelSizes, DejaVuAtSize, ::testing::Values(8, 12, 16, 32));

// OpenType of CFF outlines, which FreeType hints with a hinter of its own.
TEST(FontFile, ReadsOpenTypeOfCffOutlines) {
  constexpr char kCantarell[] = "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf";
  const std::string bytes = FileBytes(kCantarell);
  // The "OTTO" tag marks OpenType of CFF outlines; the same assertion fails when the font is not
  // installed.
  ASSERT_EQ(bytes.substr(0, 4), "OTTO") << kCantarell << " (fonts-cantarell) is missing";
  for (const int pixels : {10, 16, 24}) {
    std::vector<std::uint32_t> codes = CodesFrom(0x20, 0x7E);
    codes.push_back(0xE9);
    const InkFontResult result = ReadFontFile(bytes, {pixels, codes});
    ASSERT_TRUE(result.font) << result.message;
    EXPECT_TRUE(result.missing.empty());
    EXPECT_EQ(result.font->name, "Cantarell");
    ASSERT_EQ(result.font->glyphs.size(), codes.size());
    ExpectFreeTypeGlyphs(bytes, *result.font);
  }
}

// A BDF font of two glyphs whose boxes and DWIDTHs are none of the usual.
const std::string kSmallBdf = Lines({
    "STARTFONT 2.1",
    "FONT -test-small-medium-r-normal--7-70-75-75-p-40-iso10646-1",
    "SIZE 7 75 75",
    "FONTBOUNDINGBOX 5 8 -1 -2",
    "STARTPROPERTIES 5",
    "FONT_ASCENT 6",
    "FONT_DESCENT 2",
    "PIXEL_SIZE 7",
    "CHARSET_REGISTRY \"ISO10646\"",
    "CHARSET_ENCODING \"1\"",
    "ENDPROPERTIES",
    "CHARS 2",
    "STARTCHAR A",
    "ENCODING 65",
    "SWIDTH 571 0",
    "DWIDTH 4 0",
    "BBX 3 4 1 0",
    "BITMAP",
    "40",
    "A0",
    "E0",
    "A0",
    "ENDCHAR",
    "STARTCHAR j",
    "ENCODING 106",
    "SWIDTH 428 0",
    "DWIDTH 3 0",
    "BBX 2 6 -1 -2",
    "BITMAP",
    "40",
    "00",
    "40",
    "40",
    "40",
    "80",
    "ENDCHAR",
    "ENDFONT",
});

TEST(FontFile, KeepsABitmapFontsGlyphsAndWidths) {
  // With no pixel size and no codes a bitmap font is read at its own size with all its glyphs. For
  // 'A', BBX 3 4 1 0 gives 3 by 4 pixels one right of the pen on the baseline, and its first row
  // 40 gives ".#.". For 'j', BBX 2 6 -1 -2 starts one left of the pen and reaches two rows below
  // the baseline.
  const InkFontResult result = ReadFontFile(kSmallBdf, {});
  ASSERT_TRUE(result.font) << result.message;
  const InkFont& font = *result.font;
  EXPECT_EQ(font.pixelSize, 7);
  EXPECT_EQ(font.ascent, 6);
  EXPECT_EQ(font.descent, 2);
  ASSERT_EQ(font.glyphs.size(), 2u);
  struct Expected {
    std::uint32_t code;
    std::vector<std::string> rows;
    int xOffset, yOffset, advance;
  };
  const Expected expected[] = {
      {'A', {".#.", "#.#", "###", "#.#"}, 1, 0, 4},
      {'j', {".#", "..", ".#", ".#", ".#", "#."}, -1, -2, 3},
  };
  for (std::size_t index = 0; index < std::size(expected); ++index) {
    const InkGlyph& glyph = font.glyphs[index];
    EXPECT_EQ(glyph.code, expected[index].code);
    EXPECT_EQ(RowsOf(glyph), expected[index].rows);
    EXPECT_EQ(glyph.xOffset, expected[index].xOffset);
    EXPECT_EQ(glyph.yOffset, expected[index].yOffset);
    EXPECT_EQ(glyph.advance, expected[index].advance);
  }
}

TEST(FontFile, ListsTheCodesItLacks) {
  const InkFontResult result =
      ReadFontFile(kSmallBdf, {std::nullopt, std::vector<std::uint32_t>{'A', 'B', 'j', 0x2603}});
  ASSERT_TRUE(result.font) << result.message;
  EXPECT_EQ(result.font->glyphs.size(), 2u);
  EXPECT_EQ(result.missing, (std::vector<std::uint32_t>{'B', 0x2603}));
}

// The same two glyphs as a PCF font, plain and gzip compressed: FreeType
// gives each glyph's box and width exactly.
TEST(FontFile, ReadsPcfFontsAlsoCompressed) {
  // The same pixel size, ascent, descent and glyphs as kSmallBdf, so both readings must match.
  const testing::PcfFont pcf{7,
                             6,
                             2,
                             {
                                 {'A', {".#.", "#.#", "###", "#.#"}, 1, 0, 4},
                                 {'j', {".#", "..", ".#", ".#", ".#", "#."}, -1, -2, 3},
                             }};
  const std::string plain = testing::WritePcfFont(pcf);
  // Plain and gzipped bytes must give the same font, named from the fixture.
  for (const std::string& bytes : {plain, testing::Gzipped(plain)}) {
    const InkFontResult result = ReadFontFile(bytes, {});
    ASSERT_TRUE(result.font) << result.message;
    EXPECT_EQ(result.font->name, "Test Pcf");
    EXPECT_EQ(result.font->pixelSize, 7);
    EXPECT_EQ(result.font->ascent, 6);
    EXPECT_EQ(result.font->descent, 2);
    ASSERT_EQ(result.font->glyphs.size(), pcf.glyphs.size());
    for (std::size_t index = 0; index < pcf.glyphs.size(); ++index) {
      const InkGlyph& glyph = result.font->glyphs[index];
      EXPECT_EQ(glyph.code, pcf.glyphs[index].code);
      EXPECT_EQ(RowsOf(glyph), pcf.glyphs[index].rows);
      EXPECT_EQ(glyph.xOffset, pcf.glyphs[index].xOffset);
      EXPECT_EQ(glyph.yOffset, pcf.glyphs[index].yOffset);
      EXPECT_EQ(glyph.advance, pcf.glyphs[index].advance);
    }
  }
}

struct RefusedCase {
  const char* label;
  std::string bytes;
  std::optional<int> pixelSize;
  FontFailure failure;
  std::string message;
};

TEST(FontFile, RefusesWhatItCannotRead) {
  const std::string dejaVu = FileBytes(kDejaVuSans);
  // Bytes that are no font at all, empty bytes and a TrueType cut to 64 bytes are Malformed. A
  // font that reads but not at the size asked is Unsuitable: sizes run from 1 to 256, and a bitmap
  // font has only its own size.
  const RefusedCase cases[] = {
      {"no font", "hello\n", std::nullopt, FontFailure::Malformed, "not a TrueType, OpenType, PCF or BDF font"},
      {"empty", "", std::nullopt, FontFailure::Malformed, "not a TrueType, OpenType, PCF or BDF font"},
      {"cut TrueType", dejaVu.substr(0, 64), 12, FontFailure::Malformed, "not a TrueType, OpenType, PCF or BDF font"},
      {"scalable, no size", dejaVu, std::nullopt, FontFailure::Unsuitable,
       "a scalable font needs --pixel-size, the em in pixels"},
      {"size 0", dejaVu, 0, FontFailure::Unsuitable, "the pixel size 0 is not from 1 to 256"},
      {"size 257", dejaVu, 257, FontFailure::Unsuitable, "the pixel size 257 is not from 1 to 256"},
      {"bitmap of another size", kSmallBdf, 8, FontFailure::Unsuitable,
       "the font has no glyphs of 8 pixels, only of 7"},
      // A second ENCODING after BBX: FreeType keeps the glyph's size and
      // gives it no pixels.
      {"glyph of a size without pixels",
       "STARTFONT 2.1\nFONT x\nSIZE 8 75 75\nFONTBOUNDINGBOX 5 8 0 -1\nSTARTPROPERTIES 2\nFONT_ASCENT 7\n"
       "FONT_DESCENT 1\nENDPROPERTIES\nCHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 625 0\nDWIDTH 5 0\nBBX 5 7 0 0\n"
       "ENCODING 66\nBITMAP\n70\n70\n70\n70\n70\n70\n70\nENDCHAR\nENDFONT\n",
       std::nullopt, FontFailure::Malformed,
       "FreeType gives the glyph of 0x41 'A' a size of 5 x 7 but no pixels for it"},
  };
  for (const RefusedCase& refused : cases) {
    SCOPED_TRACE(refused.label);
    const InkFontResult result = ReadFontFile(refused.bytes, {refused.pixelSize, std::nullopt});
    EXPECT_FALSE(result.font);
    EXPECT_EQ(result.failure, refused.failure);
    EXPECT_EQ(result.message, refused.message);
  }
}

TEST(FontFile, RefusesMoreGlyphPixelsThanItHolds) {
  // DejaVu Sans has thousands of glyphs: at 256 pixels they hold far more
  // than 16 Mi pixels.
  const InkFontResult result = ReadFontFile(FileBytes(kDejaVuSans), {256, std::nullopt});
  EXPECT_FALSE(result.font);
  EXPECT_EQ(result.failure, FontFailure::Unsuitable);
  EXPECT_EQ(result.message, "the glyphs are too large: more than 16777216 pixels in all, or a side above 1024");
}

}  // namespace
}  // namespace glyphwright

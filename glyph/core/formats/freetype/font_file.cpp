// The one file that speaks to FreeType: the library made for reading fonts,
// so that every format it reads is read the way the rest of the system's
// text is drawn.
#include "font_file.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "character_code.h"

namespace glyphwright {
namespace {

// The kinds FreeType names that this reader takes; OpenType fonts with CFF
// outlines are "CFF".
constexpr std::array<std::string_view, 4> kReadFormats = {"TrueType", "CFF", "PCF", "BDF"};

// FreeType positions and metrics are 26.6 fixed point: six fraction bits, so 64 stands for one
// pixel and 32 for half of one.
constexpr int kSubpixelShift = 6;  // FreeType's 26.6 fixed point
constexpr FT_Pos kHalfPixel = 32;

int WholePixels(FT_Pos value) { return static_cast<int>((value + kHalfPixel) >> kSubpixelShift); }

// Deleters that let unique_ptr release the library and the face on every return path of
// ReadFontFile.
struct LibraryRelease {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceRelease {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using LibraryHandle = std::unique_ptr<FT_LibraryRec_, LibraryRelease>;
using FaceHandle = std::unique_ptr<FT_FaceRec_, FaceRelease>;

// Family name, then the style unless it is empty or "Regular": "Sans" and "Bold" give "Sans Bold",
// and a face with no family gives just "Bold".
std::string FontName(FT_Face face) {
  std::string name = face->family_name ? face->family_name : "";
  const std::string style = face->style_name ? face->style_name : "";
  if (!style.empty() && style != "Regular") name += (name.empty() ? "" : " ") + style;
  return name;
}

// Fills font_ from one opened face, collecting codes the font lacks in missing_. Its Fail records
// the failure kind and message, which Read then returns. options_ is held by reference, so the
// options must outlive the reader.
class FontFileReader {
 public:
  FontFileReader(FT_Face face, const FontFileOptions& options) : face_(face), options_(options) {}

  // The size is set first because the metrics are read from face_->size, and the charmap before
  // any code is looked up, because FT_Get_Char_Index uses the active charmap.
  InkFontResult Read() {
    if (const std::string problem = ChooseSize(); !problem.empty()) {
      return InkFontFailed(FontFailure::Unsuitable, problem);
    }
    if (FT_Select_Charmap(face_, FT_ENCODING_UNICODE) != 0) {
      // A bitmap font of a legacy character set maps its own codes.
      if (face_->num_charmaps == 0 || FT_Set_Charmap(face_, face_->charmaps[0]) != 0) {
        return InkFontFailed(FontFailure::Unsuitable, "the font maps no character codes to its glyphs");
      }
    }
    const FT_Size_Metrics& metrics = face_->size->metrics;
    font_.name = FontName(face_);
    font_.ascent = WholePixels(metrics.ascender);
    // FreeType's descender is negative below the baseline, so it is negated to give a positive
    // descent.
    font_.descent = -WholePixels(metrics.descender);
    font_.lineHeight = WholePixels(metrics.height);
    // missing_ is filled only when codes are chosen; taking every mapped code can miss none.
    if (!(options_.codes ? TakeChosenCodes() : TakeEveryCode())) return InkFontFailed(failure_, problem_);
    return {std::move(font_), FontFailure::None, {}, std::move(missing_)};
  }

 private:
  // Returns an empty string on success, else the message. Bitmap sizes are y_ppem in 26.6 and are
  // rounded: with sizes 12 and 16 and no pixel size, nothing is chosen and the message lists "12,
  // 16"; asked for 14, it says "only of 12, 16".
  std::string ChooseSize() {
    if (options_.pixelSize && (*options_.pixelSize < 1 || *options_.pixelSize > kMostPixelSize)) {
      return "the pixel size " + std::to_string(*options_.pixelSize) + " is not from 1 to " +
             std::to_string(kMostPixelSize);
    }
    if (FT_IS_SCALABLE(face_)) {
      if (!options_.pixelSize) return "a scalable font needs --pixel-size, the em in pixels";
      font_.pixelSize = *options_.pixelSize;
      return FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(font_.pixelSize)) == 0
                 ? std::string()
                 : "FreeType cannot set the pixel size " + std::to_string(font_.pixelSize);
    }
    std::string sizes;
    for (int index = 0; index < face_->num_fixed_sizes; ++index) {
      const int size = WholePixels(face_->available_sizes[index].y_ppem);
      if (!sizes.empty()) sizes += ", ";
      sizes += std::to_string(size);
      // Without --pixel-size, only a font with a single size has one chosen for it.
      const bool chosen = options_.pixelSize ? *options_.pixelSize == size : face_->num_fixed_sizes == 1;
      if (chosen && size >= 1 && size <= kMostPixelSize) {
        font_.pixelSize = size;
        return FT_Select_Size(face_, index) == 0 ? std::string() : "FreeType cannot select the size " + sizes;
      }
    }
    if (sizes.empty()) return "the font has neither outlines nor bitmaps of any size";
    return options_.pixelSize
               ? "the font has no glyphs of " + std::to_string(*options_.pixelSize) + " pixels, only of " + sizes
               : "the font has glyphs of several sizes (" + sizes + "); --pixel-size chooses one";
  }

  // Returns false so callers can write `return Fail(...)` and stop reading.
  bool Fail(FontFailure failure, std::string problem) {
    failure_ = failure;
    problem_ = std::move(problem);
    return false;
  }

  // Glyph index 0 is FreeType's "no glyph", so such codes are listed as missing while reading goes
  // on. Glyphs follow the order of options_.codes.
  bool TakeChosenCodes() {
    for (const std::uint32_t code : *options_.codes) {
      const FT_UInt index = FT_Get_Char_Index(face_, code);
      if (index == 0) {
        missing_.push_back(code);
      } else if (!TakeGlyph(code, index)) {
        return false;
      }
    }
    return true;
  }

  bool TakeEveryCode() {
    FT_UInt index = 0;
    // The walk ends when FreeType reports index 0; codes above kLastCharacterCode are skipped
    // rather than failing.
    for (FT_ULong code = FT_Get_First_Char(face_, &index); index != 0; code = FT_Get_Next_Char(face_, code, &index)) {
      if (code > kLastCharacterCode) continue;
      if (!TakeGlyph(static_cast<std::uint32_t>(code), index)) return false;
    }
    return true;
  }

  bool TakeGlyph(std::uint32_t code, FT_UInt index) {
    // The glyph count is checked before loading, so the font never holds more than kMostInkGlyphs
    // glyphs.
    if (font_.glyphs.size() == kMostInkGlyphs) {
      return Fail(FontFailure::Unsuitable,
                  "the font has more than " + std::to_string(kMostInkGlyphs) + " glyphs; choose fewer with --chars");
    }
    if (FT_Load_Glyph(face_, index, FT_LOAD_TARGET_MONO) != 0) {
      return Fail(FontFailure::Malformed, "FreeType cannot load the glyph of " + CodeDescription(code));
    }
    FT_GlyphSlot slot = face_->glyph;
    // Glyphs of bitmap fonts come already as bitmaps; only outlines are rendered, in one bit.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) {
      return Fail(FontFailure::Malformed, "FreeType cannot render the glyph of " + CodeDescription(code));
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    InkGlyph glyph;
    glyph.code = code;
    glyph.advance = WholePixels(slot->advance.x);
    // A glyph with no bitmap, such as a space, keeps only its code and advance.
    if (bitmap.width > 0 && bitmap.rows > 0) {
      if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
        return Fail(FontFailure::Unsuitable, "the glyph of " + CodeDescription(code) + " has grey levels, not one bit");
      }
      // A broken font can give a bitmap a size without its pixels, or rows
      // too short for its width.
      if (bitmap.buffer == nullptr || static_cast<unsigned>(std::abs(bitmap.pitch)) < (bitmap.width + 7) / 8) {
        return Fail(FontFailure::Malformed, "FreeType gives the glyph of " + CodeDescription(code) + " a size of " +
                                                std::to_string(bitmap.width) + " x " + std::to_string(bitmap.rows) +
                                                " but no pixels for it");
      }
      const auto pixels = InkPixelsOf(bitmap.width, bitmap.rows);
      // Comparing against the remaining room, instead of adding first, keeps the running total
      // from overflowing.
      if (!pixels || *pixels > kMostInkPixels - totalPixels_) {
        return Fail(FontFailure::Unsuitable, "the glyphs are too large: more than " + std::to_string(kMostInkPixels) +
                                                 " pixels in all, or a side above " + std::to_string(kMostInkSide));
      }
      totalPixels_ += *pixels;
      glyph.width = static_cast<int>(bitmap.width);
      glyph.height = static_cast<int>(bitmap.rows);
      glyph.xOffset = slot->bitmap_left;
      // bitmap_top counts rows from the baseline up to the top row, while yOffset places the
      // bottom row: a top of 10 and a height of 12 give -2, two rows below the baseline.
      glyph.yOffset = slot->bitmap_top - glyph.height;
      CopyPixels(bitmap, glyph);
    }
    font_.glyphs.push_back(std::move(glyph));
    return true;
  }

  // One bit a pixel, the leftmost in the byte's top bit; a negative pitch
  // stores the rows from the bottom up.
  static void CopyPixels(const FT_Bitmap& bitmap, InkGlyph& glyph) {
    // Row-major, one byte a pixel, 1 for black; column 10 is read from byte 1 at shift 7 - 2 = 5.
    glyph.pixels.assign(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height), 0);
    const auto pitch = static_cast<std::ptrdiff_t>(std::abs(bitmap.pitch));
    for (int row = 0; row < glyph.height; ++row) {
      // With a negative pitch, row 0 of the glyph is the last stored row.
      const int stored = bitmap.pitch < 0 ? glyph.height - 1 - row : row;
      const unsigned char* bits = bitmap.buffer + stored * pitch;
      for (int column = 0; column < glyph.width; ++column) {
        const bool black = (bits[column / 8] >> (7 - column % 8) & 1) != 0;
        glyph.pixels[static_cast<std::size_t>(row * glyph.width + column)] = black ? 1 : 0;
      }
    }
  }

  FT_Face face_;
  const FontFileOptions& options_;
  InkFont font_;
  std::vector<std::uint32_t> missing_;
  std::uint64_t totalPixels_ = 0;
  FontFailure failure_ = FontFailure::None;
  std::string problem_;
};

}  // namespace

// A fresh library for each call; the face reads the bytes in place, and both handles are released
// before returning, so the bytes only need to live through the call. Face index 0 takes the first
// face of a collection.
InkFontResult ReadFontFile(std::string_view bytes, const FontFileOptions& options) {
  FT_Library rawLibrary = nullptr;
  if (FT_Init_FreeType(&rawLibrary) != 0) return InkFontFailed(FontFailure::Unsuitable, "FreeType cannot start");
  const LibraryHandle library(rawLibrary);
  FT_Face rawFace = nullptr;
  if (FT_New_Memory_Face(library.get(), reinterpret_cast<const FT_Byte*>(bytes.data()),
                         static_cast<FT_Long>(bytes.size()), 0, &rawFace) != 0) {
    return InkFontFailed(FontFailure::Malformed, "not a TrueType, OpenType, PCF or BDF font");
  }
  // Declared after the library handle, so the face is destroyed first, before FT_Done_FreeType
  // runs.
  const FaceHandle face(rawFace);
  const char* format = FT_Get_Font_Format(face.get());
  const std::string_view kind = format ? format : "";
  // The kind is checked after opening because FreeType opens further kinds that this reader
  // refuses.
  if (std::find(kReadFormats.begin(), kReadFormats.end(), kind) == kReadFormats.end()) {
    return InkFontFailed(FontFailure::Unsuitable, "a font of the kind " + std::string(kind) +
                                                      "; glyphwright-cli reads TrueType, OpenType, PCF and BDF");
  }
  return FontFileReader(face.get(), options).Read();
}

}  // namespace glyphwright

/*
 * Builds the input files the intake tests decode. PNG files are made with libspng from sample
 * lists packed into the PNG's own row layout, and can be padded at the chunk level. GIF files come
 * from giflib or, for one-colour frames, from a hand-written LZW stream. JPEG files come from
 * libjpeg or are assembled marker by marker. Check turns every library failure into a
 * std::runtime_error, so a fixture that cannot be built fails its test at once. Drawing helpers
 * convert between '#'/'.' text rows and one-bit or luma images.
 */
#include "test_pictures.h"

// jpeglib.h uses size_t and FILE without including their headers.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <gif_lib.h>
#include <jpeglib.h>
#include <spng.h>
#include <zlib.h>
// clang-format on

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace strixel::intake::testing {
namespace {

// Throws with the given label, so a failed library call stops the test that built the fixture.
void Check(bool fine, const char* what) {
  if (!fine) throw std::runtime_error(what);
}

// Samples per pixel for a PNG colour type. An indexed pixel is one palette index, and every type
// not listed, truecolour with alpha among them, counts as four.
int Channels(int colourType) {
  switch (colourType) {
    case SPNG_COLOR_TYPE_GRAYSCALE:
    case SPNG_COLOR_TYPE_INDEXED: return 1;
    case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA: return 2;
    case SPNG_COLOR_TYPE_TRUECOLOR: return 3;
    default: return 4;
  }
}

// The rows as the PNG stores them: samples packed from the top bit, 16-bit
// ones big-endian.
Bytes PackPngRows(const PngPicture& picture) {
  const std::size_t perRow = picture.width * static_cast<std::size_t>(Channels(picture.colourType));
  // Rounded up to whole bytes: two grey pixels at depth 1 are 2 bits, which is one byte.
  const std::size_t rowBytes = (perRow * static_cast<std::size_t>(picture.bitDepth) + 7) / 8;
  // Zero-filled because depths below 8 OR each sample into a byte shared with its neighbours.
  Bytes packed(rowBytes * picture.height, 0);
  for (std::size_t y = 0; y < picture.height; ++y) {
    std::uint8_t* row = packed.data() + y * rowBytes;
    for (std::size_t i = 0; i < perRow; ++i) {
      // at() throws when samples holds fewer than width * channels * height values.
      const std::uint16_t sample = picture.samples.at(y * perRow + i);
      if (picture.bitDepth == 16) {
        row[2 * i] = static_cast<std::uint8_t>(sample >> 8);
        row[2 * i + 1] = static_cast<std::uint8_t>(sample);
      } else if (picture.bitDepth == 8) {
        row[i] = static_cast<std::uint8_t>(sample);
      } else {
        const auto depth = static_cast<std::size_t>(picture.bitDepth);
        const std::size_t bit = i * depth;
        // Places the sample in its slot counted from the top bit. At depth 2 the second sample
        // starts at bit 2 and is shifted by 8 - 2 - 2 = 4. A sample must fit in depth bits to stay
        // out of its neighbour's slot.
        row[bit / 8] |= static_cast<std::uint8_t>(sample << (8 - depth - bit % 8));
      }
    }
  }
  return packed;
}

// giflib output callback: UserData is the Bytes given to EGifOpen, and returning count reports
// every byte as written.
int WriteToVector(GifFileType* file, const GifByteType* bytes, int count) {
  auto* out = static_cast<Bytes*>(file->UserData);
  out->insert(out->end(), bytes, bytes + count);
  return count;
}

// GIF colour tables hold a power of two entries, at least 2, so three colours make a table of 4
// padded with black.
ColorMapObject* MakeColourMap(const std::vector<Rgb>& palette) {
  int size = 2;
  while (size < static_cast<int>(palette.size())) size *= 2;
  std::vector<GifColorType> colours(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < palette.size(); ++i) colours[i] = {palette[i].red, palette[i].green, palette[i].blue};
  return GifMakeMapObject(size, colours.data());
}

// The rows of a frame in the order they are written: by the four passes
// when it is interlaced.
std::vector<std::uint32_t> RowOrder(const GifFrame& frame) {
  std::vector<std::uint32_t> order;
  if (!frame.interlaced) {
    for (std::uint32_t y = 0; y < frame.height; ++y) order.push_back(y);
    return order;
  }
  // GIF's interlace passes are every 8th row from 0, every 8th from 4, every 4th from 2 and every
  // 2nd from 1. A frame 5 rows high is written 0, 4, 2, 1, 3.
  const std::uint32_t first[] = {0, 4, 2, 1};
  const std::uint32_t step[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (std::uint32_t y = first[pass]; y < frame.height; y += step[pass]) order.push_back(y);
  }
  return order;
}

void PutGifFrame(GifFileType* file, const GifFrame& frame) {
  // The graphics control extension is written only when a transparent index of 0 or more, a
  // disposal or a delay is set.
  if (frame.transparentIndex >= 0 || frame.disposal != 0 || frame.delay != 0) {
    GraphicsControlBlock control{};
    control.DisposalMode = frame.disposal;
    control.TransparentColor = frame.transparentIndex;
    control.DelayTime = frame.delay;
    GifByteType extension[4];
    // Fills the four-byte extension body and returns its length.
    const auto length = EGifGCBToExtension(&control, extension);
    Check(EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK, "gif gcb");
  }
  ColorMapObject* local = frame.palette.empty() ? nullptr : MakeColourMap(frame.palette);
  // The encoder forgets the table of the frame before, unfreed, when this
  // frame has none of its own.
  if (local == nullptr && file->Image.ColorMap != nullptr) {
    GifFreeMapObject(file->Image.ColorMap);
    file->Image.ColorMap = nullptr;
  }
  Check(EGifPutImageDesc(file, static_cast<int>(frame.left), static_cast<int>(frame.top), static_cast<int>(frame.width),
                         static_cast<int>(frame.height), frame.interlaced, local) == GIF_OK,
        "gif image");
  GifFreeMapObject(local);
  for (const std::uint32_t y : RowOrder(frame)) {
    // Each row is copied out of the flat index list at y * width, in the order RowOrder gives.
    std::vector<GifPixelType> row(frame.indices.begin() + y * frame.width,
                                  frame.indices.begin() + (y + 1) * frame.width);
    Check(EGifPutLine(file, row.data(), static_cast<int>(frame.width)) == GIF_OK, "gif line");
  }
}

}  // namespace

// Rows are one bit a pixel, top bit first, stride bytes apart; a set bit draws '#', a clear one
// '.'.
Drawing DrawingOf(const OneBitImage& image) {
  Drawing drawing(image.height, std::string(image.width, '.'));
  for (std::uint32_t y = 0; y < image.height; ++y) {
    for (std::uint32_t x = 0; x < image.width; ++x) {
      if (image.rows[y * image.stride + x / 8] & (0x80 >> (x % 8))) drawing[y][x] = '#';
    }
  }
  return drawing;
}

// '#' becomes black 0 and any other character white 255. The width comes from the first row, so
// rows are taken to be of equal length, and an empty drawing gives 0 by 0.
LumaImage LumaOf(const Drawing& drawing) {
  LumaImage image;
  image.height = static_cast<std::uint32_t>(drawing.size());
  image.width = drawing.empty() ? 0 : static_cast<std::uint32_t>(drawing[0].size());
  for (const auto& row : drawing) {
    for (const char pixel : row) image.luma.push_back(pixel == '#' ? 0 : 255);
  }
  return image;
}

LumaImage FlatLuma(std::uint32_t width, std::uint32_t height, std::uint8_t luma) {
  // The pixel count is computed in size_t, so width times height is not limited to 32 bits.
  return {width, height, std::vector<std::uint8_t>(std::size_t{width} * height, luma)};
}

Bytes EncodePng(const PngPicture& picture) {
  // The encoder writes into a buffer of its own, which spng_get_png_buffer hands back once the
  // image is finalized.
  spng_ctx* context = spng_ctx_new(SPNG_CTX_ENCODER);
  spng_set_option(context, SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr header{};
  header.width = picture.width;
  header.height = picture.height;
  header.bit_depth = static_cast<std::uint8_t>(picture.bitDepth);
  header.color_type = static_cast<std::uint8_t>(picture.colourType);
  header.interlace_method = picture.interlaced ? SPNG_INTERLACE_ADAM7 : SPNG_INTERLACE_NONE;
  Check(spng_set_ihdr(context, &header) == 0, "png header");
  // Palette entries are written opaque; an indexed picture gets transparency only from
  // paletteAlpha through tRNS.
  if (!picture.palette.empty()) {
    spng_plte palette{};
    palette.n_entries = static_cast<std::uint32_t>(picture.palette.size());
    for (std::size_t i = 0; i < picture.palette.size(); ++i) {
      palette.entries[i] = {picture.palette[i].red, picture.palette[i].green, picture.palette[i].blue, 255};
    }
    Check(spng_set_plte(context, &palette) == 0, "png palette");
  }
  // One tRNS chunk carries whichever transparency the picture has: palette alphas, a grey key or a
  // colour key. Fields left unset stay 0 from the zero-initialized struct.
  if (!picture.paletteAlpha.empty() || picture.transparentGrey || picture.transparentColour) {
    spng_trns transparency{};
    transparency.n_type3_entries = static_cast<std::uint32_t>(picture.paletteAlpha.size());
    for (std::size_t i = 0; i < picture.paletteAlpha.size(); ++i) transparency.type3_alpha[i] = picture.paletteAlpha[i];
    transparency.gray = picture.transparentGrey.value_or(0);
    if (picture.transparentColour) {
      transparency.red = picture.transparentColour->red;
      transparency.green = picture.transparentColour->green;
      transparency.blue = picture.transparentColour->blue;
    }
    Check(spng_set_trns(context, &transparency) == 0, "png transparency");
  }
  Bytes rows = PackPngRows(picture);
  // SPNG_FMT_RAW takes rows already in the PNG's own depth and byte order, which is why
  // PackPngRows packs them; FINALIZE finishes the file.
  Check(spng_encode_image(context, rows.data(), rows.size(), SPNG_FMT_RAW, SPNG_ENCODE_FINALIZE) == 0, "png encode");
  std::size_t size = 0;
  int error = 0;
  auto* buffer = static_cast<std::uint8_t*>(spng_get_png_buffer(context, &size, &error));
  Check(buffer != nullptr, "png buffer");
  // The bytes are copied into the result, and the buffer is released with std::free before the
  // context is freed.
  Bytes png(buffer, buffer + size);
  std::free(buffer);
  spng_ctx_free(context);
  return png;
}

// Writes only the signature and IHDR, with no image data or end chunk after them, so a decoder can
// act on the header alone. Width and height are big-endian, the colour type is truecolour with
// alpha, and compression, filter and interlace are 0.
Bytes PngHeaderOnly(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth) {
  Bytes header;
  for (const std::uint32_t value : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<std::uint8_t>(value >> shift));
  }
  header.insert(header.end(), {bitDepth, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 0, 0, 0});
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const Bytes chunk = PngChunk("IHDR", header);
  png.insert(png.end(), chunk.begin(), chunk.end());
  return png;
}

// Length, type, data, then a CRC-32 over type and data only; that is why the checksum skips the
// first 4 bytes, the length.
Bytes PngChunk(const std::string& type, const Bytes& data) {
  Bytes chunk;
  const auto putBigEndian = [&chunk](std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<std::uint8_t>(value >> shift));
  };
  putBigEndian(static_cast<std::uint32_t>(data.size()));
  chunk.insert(chunk.end(), type.begin(), type.end());
  chunk.insert(chunk.end(), data.begin(), data.end());
  putBigEndian(static_cast<std::uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4))));
  return chunk;
}

// The chunk is built once and copied count times, so every copy carries the same checksum.
Bytes RepeatedPngChunk(const std::string& type, const Bytes& data, int count) {
  const Bytes chunk = PngChunk(type, data);
  Bytes chunks;
  for (int i = 0; i < count; ++i) chunks.insert(chunks.end(), chunk.begin(), chunk.end());
  return chunks;
}

Bytes Compressed(const Bytes& bytes) {
  // compressBound gives the largest size compress can produce; afterwards the buffer is cut to the
  // size compress reports.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  Bytes out(size);
  Check(compress(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size())) == Z_OK, "compress");
  out.resize(size);
  return out;
}

// Walks the chunks from the end of the signature, skipping 12 framing bytes plus each length, and
// inserts `chunks` before the first chunk of type `before`. That type must be in the file. In
// EncodePng output the IHDR at offset 8 has 13 data bytes, so the next chunk starts at 8 + 12 + 13
// = 33.
Bytes InsertPngChunks(const Bytes& png, const std::string& before, const Bytes& chunks) {
  constexpr std::size_t kSignatureBytes = 8;
  constexpr std::size_t kFramingBytes = 12;  // length, type and checksum
  std::size_t at = kSignatureBytes;
  while (!std::equal(before.begin(), before.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 4))) {
    const std::size_t length = std::size_t{png.at(at)} << 24 | std::size_t{png.at(at + 1)} << 16 |
                               std::size_t{png.at(at + 2)} << 8 | png[at + 3];
    at += kFramingBytes + length;
  }
  Bytes out(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(at));
  out.insert(out.end(), chunks.begin(), chunks.end());
  out.insert(out.end(), png.begin() + static_cast<std::ptrdiff_t>(at), png.end());
  return out;
}

Bytes EncodeGif(const GifPicture& picture) {
  Bytes out;
  int error = 0;
  GifFileType* file = EGifOpen(&out, WriteToVector, &error);
  Check(file != nullptr, "gif open");
  // Marks the file as GIF89, which the graphics control extensions from PutGifFrame belong to.
  EGifSetGifVersion(file, true);
  ColorMapObject* global = picture.palette.empty() ? nullptr : MakeColourMap(picture.palette);
  // 8 is the colour resolution and 0 the background index; a null global map leaves the screen
  // without a table.
  Check(EGifPutScreenDesc(file, static_cast<int>(picture.width), static_cast<int>(picture.height), 8, 0, global) ==
            GIF_OK,
        "gif screen");
  GifFreeMapObject(global);
  for (const GifFrame& frame : picture.frames) PutGifFrame(file, frame);
  Check(EGifCloseFile(file, &error) == GIF_OK, "gif close");
  return out;
}

namespace {

// Codes are at most 12 bits, so 4095 is the last table entry. A minimum code size of 2 makes 4 the
// clear code and 5 the end code, and a sub-block's length byte limits it to 255 bytes.
constexpr std::uint32_t kLzwMostCode = 4095;
constexpr std::uint32_t kLzwMostBits = 12;
constexpr std::uint8_t kGifLeastCodeSize = 2;  // four colours
constexpr std::size_t kMostSubBlockBytes = 255;

// Codes packed from the lowest bit, at the width the decoder reads each one
// with: one bit wider once the code it would define next passes the width.
class LzwWriter {
 public:
  LzwWriter() { Reset(); }

  void Put(std::uint32_t code) {
    pending_ |= std::uint64_t{code} << pendingBits_;
    pendingBits_ += bits_;
    for (; pendingBits_ >= 8; pendingBits_ -= 8, pending_ >>= 8) bytes_.push_back(static_cast<std::uint8_t>(pending_));
    // nextCode_ tracks the entry the decoder defines after each code and stops counting past 4096.
    // When it passes 2^bits, the next code is one bit wider, up to 12. After Reset, at width 3,
    // the third code takes it from 8 to 9, so the fourth is written with 4 bits.
    if (nextCode_ <= kLzwMostCode + 1 && ++nextCode_ > std::uint32_t{1} << bits_ && bits_ < kLzwMostBits) ++bits_;
  }
  void Reset() {
    nextCode_ = kFirstCode;
    bits_ = kGifLeastCodeSize + 1;
  }
  // The codes as the GIF's sub-blocks, ended by an empty one.
  Bytes Blocks() {
    // Leftover bits go out as a last partial byte, with its high bits zero.
    if (pendingBits_ != 0) bytes_.push_back(static_cast<std::uint8_t>(pending_));
    // The stream opens with the minimum code size byte, followed by the length-prefixed blocks.
    Bytes out = {kGifLeastCodeSize};
    for (std::size_t at = 0; at < bytes_.size(); at += kMostSubBlockBytes) {
      const std::size_t count = std::min(kMostSubBlockBytes, bytes_.size() - at);
      out.push_back(static_cast<std::uint8_t>(count));
      out.insert(out.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at),
                 bytes_.begin() + static_cast<std::ptrdiff_t>(at + count));
    }
    out.push_back(0);
    return out;
  }

  static constexpr std::uint32_t kClear = 1u << kGifLeastCodeSize;
  static constexpr std::uint32_t kEnd = kClear + 1;
  static constexpr std::uint32_t kFirstCode = kClear + 2;

 private:
  Bytes bytes_;
  // Bits not yet forming a whole byte, lowest first, and how many there are; bytes_ holds the
  // finished bytes.
  std::uint64_t pending_ = 0;
  std::uint32_t pendingBits_ = 0;
  std::uint32_t nextCode_ = 0;
  std::uint32_t bits_ = 0;
};

// `pixels` of index 0: a pixel, then each code the run of one more pixel
// than the one before (the code the decoder is defining as it reads it),
// until the table is full; then its longest run over and over.
Bytes OneColourRun(std::uint64_t pixels) {
  LzwWriter writer;
  // The clear code is written at the starting width; Reset then puts width and next code where the
  // decoder's fresh table has them.
  writer.Put(LzwWriter::kClear);
  writer.Reset();
  // A run of one pixel is index 0 itself. A run of n of 2 or more is the code defined for it,
  // kFirstCode + n - 2, so 2 pixels is code 6 and 3 pixels is code 7.
  const auto codeOfRun = [](std::uint64_t length) {
    return length == 1 ? 0 : static_cast<std::uint32_t>(LzwWriter::kFirstCode + length - 2);
  };
  // The run of the last code, 4095: 4095 - 6 + 2 = 4091 pixels.
  const std::uint64_t longest = kLzwMostCode - LzwWriter::kFirstCode + 2;
  for (std::uint64_t length = 1; pixels != 0; length = std::min(length + 1, longest)) {
    // The final run is clipped to the pixels left, and an earlier code already stands for that
    // length. For 5 pixels the runs are 1, 2 and a clipped 2, which gives codes 0, 6, 6.
    const std::uint64_t run = std::min(length, pixels);
    writer.Put(codeOfRun(run));
    pixels -= run;
  }
  writer.Put(LzwWriter::kEnd);
  return writer.Blocks();
}

// GIF stores 16-bit values low byte first.
void PutLittle16(Bytes& out, std::uint16_t value) {
  out.insert(out.end(), {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)});
}

}  // namespace

Bytes OneColourGif(std::uint16_t width, std::uint16_t height, const std::vector<OneColourFrame>& frames) {
  // 0x81 sets the global table flag with size field 1, which means 2^(1+1) = 4 colours.
  constexpr std::uint8_t kGlobalTableOfFour = 0x81, kImage = 0x2C, kTrailer = 0x3B;
  Bytes out = ToBytes("GIF89a");
  PutLittle16(out, width);
  PutLittle16(out, height);
  out.insert(out.end(), {kGlobalTableOfFour, 0, 0});
  // Black, white, red and green; every frame is all index 0, so black.
  out.insert(out.end(), {0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 255, 0});
  for (const OneColourFrame& frame : frames) {
    out.push_back(kImage);
    for (const std::uint16_t value : {frame.left, frame.top, frame.width, frame.height}) PutLittle16(out, value);
    // No local table and no interlace, and no graphics control extension precedes the frame.
    out.push_back(0);
    // Counted in 64 bits, since two 16-bit sides multiply to nearly 2^32.
    const Bytes data = OneColourRun(std::uint64_t{frame.width} * frame.height);
    out.insert(out.end(), data.begin(), data.end());
  }
  out.push_back(kTrailer);
  return out;
}

Bytes EncodeJpeg(const JpegPicture& picture) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  // The memory destination fills buffer and size; the buffer is released with std::free only after
  // the compressor is destroyed.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = picture.width;
  info.image_height = picture.height;
  switch (picture.kind) {
    case JpegKind::Grey:
      info.input_components = 1;
      info.in_color_space = JCS_GRAYSCALE;
      break;
    case JpegKind::Colour:
      info.input_components = 3;
      info.in_color_space = JCS_RGB;
      break;
    // Every other kind, AdobeYcck and PlainInks among them, feeds four CMYK components.
    default:
      info.input_components = 4;
      info.in_color_space = JCS_CMYK;
      break;
  }
  jpeg_set_defaults(&info);
  // Quality 95, with TRUE forcing baseline quantization tables.
  jpeg_set_quality(&info, 95, TRUE);
  // Changes only the stored colour space; the rows are still given as CMYK.
  if (picture.kind == JpegKind::AdobeYcck) jpeg_set_colorspace(&info, JCS_YCCK);
  // PlainInks leaves out the Adobe marker, so its CMYK is written without one.
  if (picture.kind == JpegKind::PlainInks) info.write_Adobe_marker = FALSE;
  if (picture.progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  const std::size_t rowBytes = picture.width * static_cast<std::size_t>(info.input_components);
  while (info.next_scanline < info.image_height) {
    // Rows are width * components samples apart; the const_cast is needed because
    // jpeg_write_scanlines takes non-const rows.
    auto* row = const_cast<JSAMPLE*>(picture.samples.data() + info.next_scanline * rowBytes);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  Bytes jpeg(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return jpeg;
}

namespace {

// A segment length counts its own two bytes, so 65 bytes of table are written as length 67. An
// empty segment writes the bare marker, as start and end need.
void PutMarker(Bytes& out, std::uint8_t marker, const Bytes& segment) {
  out.insert(out.end(), {0xFF, marker});
  if (segment.empty()) return;
  const std::size_t length = segment.size() + 2;
  out.insert(out.end(), {static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
  out.insert(out.end(), segment.begin(), segment.end());
}

}  // namespace

Bytes HandMadeProgressiveJpeg(const ProgressiveScans& file) {
  constexpr std::uint8_t kStart = 0xD8, kEnd = 0xD9, kQuantTable = 0xDB, kHuffmanTable = 0xC4, kScan = 0xDA;
  constexpr std::uint8_t kProgressiveFrame = 0xC2, kNotSubsampled = 0x11;
  Bytes out;
  PutMarker(out, kStart, {});
  // A table byte of 0 (8-bit precision, table 0) followed by 64 quantizers of 1.
  Bytes quant = {0};
  quant.resize(1 + 64, 1);
  PutMarker(out, kQuantTable, quant);
  // Frame header: 8-bit samples, height and width big-endian, and the component count, then each
  // component's id, 1x1 sampling and quant table 0.
  Bytes frame = {8,
                 static_cast<std::uint8_t>(file.height >> 8),
                 static_cast<std::uint8_t>(file.height),
                 static_cast<std::uint8_t>(file.width >> 8),
                 static_cast<std::uint8_t>(file.width),
                 file.components};
  for (std::uint8_t id = 1; id <= file.components; ++id) frame.insert(frame.end(), {id, kNotSubsampled, 0});
  PutMarker(out, kProgressiveFrame, frame);
  // One DC and one AC table, each of a single one-bit code for symbol 0.
  constexpr std::uint8_t kDcClass = 0x00, kAcClass = 0x10;
  for (const std::uint8_t tableClass : {kDcClass, kAcClass}) {
    // The class is in the high nibble and the table id is 0. Next come counts of codes by length 1
    // to 16, here a single one-bit code, and then its symbol 0.
    Bytes table = {tableClass, 1};
    table.resize(1 + 16, 0);
    table.push_back(0);
    PutMarker(out, kHuffmanTable, table);
  }
  // The DC scan lists every component with DC and AC tables 0, then spectral range 0 to 0 and
  // approximation 0.
  Bytes dcScan = {file.components};
  for (std::uint8_t id = 1; id <= file.components; ++id) dcScan.insert(dcScan.end(), {id, 0x00});
  dcScan.insert(dcScan.end(), {0, 0, 0});
  PutMarker(out, kScan, dcScan);
  // Each AC scan covers component 1 alone with tables 0, coefficients 1 to 1 and approximation 0.
  // No entropy-coded bytes are written after any scan header: the next marker follows straight
  // away.
  for (int scan = 0; scan < file.acScans; ++scan) PutMarker(out, kScan, {1, 1, 0x00, 1, 1, 0});
  PutMarker(out, kEnd, {});
  return out;
}

// Each char becomes one byte, embedded zeros included.
Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

}  // namespace strixel::intake::testing

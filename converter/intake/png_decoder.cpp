// PNG through libspng, one row at a time: every colour type and depth is
// asked for as RGBA (16 bits a sample where the file has 16), with tRNS
// applied, so one conversion serves them all. Gamma and colour profiles are
// not applied: the stored values are what the user drew.
#include <spng.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "decoders.h"
#include "luma.h"
#include "luma_plane.h"

namespace strixel::intake {
namespace {

constexpr std::uint8_t kSixteenBits = 16;
// Ancillary chunks (text, profiles) are kept in memory by the library; none
// that this tool needs comes near these sizes.
constexpr std::size_t kMostChunkBytes = std::size_t{16} << 20;
constexpr std::size_t kMostChunkCacheBytes = std::size_t{64} << 20;

// Where each Adam7 pass starts within a row and how far apart its pixels are.
constexpr std::uint32_t kPassFirstColumn[7] = {0, 4, 0, 2, 0, 1, 0};
constexpr std::uint32_t kPassColumnStep[7] = {8, 8, 4, 4, 2, 2, 1};
// The last pass, like every row of a picture without interlace, holds every pixel.
constexpr std::uint32_t kWholeRowPass = 6;

struct ContextFree {
  void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

LumaResult Damaged(int error, bool inImageData) {
  if (error == SPNG_IO_EOF || error == SPNG_EOF || error == SPNG_EIDAT_TOO_SHORT) {
    return LumaFailure(IntakeFailure::Damaged, inImageData ? "a PNG file that ends inside its image data"
                                                           : "a PNG file that ends inside its header");
  }
  if (error == SPNG_EMEM) return LumaFailure(IntakeFailure::NoMemory, "no memory to decode the PNG file");
  return LumaFailure(IntakeFailure::Damaged, std::string("a damaged PNG file (") + spng_strerror(error) + ")");
}

// Writes the pixels of one decoded row that belong to `pass` (every pixel
// when the picture is not interlaced) into the plane's row.
template <bool kWide>
void ComposeRow(const std::uint8_t* decoded, std::uint32_t firstColumn, std::uint32_t step, std::uint32_t width,
                Rgb background, std::uint8_t* lumaRow) {
  for (std::uint32_t x = firstColumn; x < width; x += step) {
    if constexpr (kWide) {
      std::uint16_t samples[4];
      std::memcpy(samples, decoded + std::size_t{x} * sizeof samples, sizeof samples);
      lumaRow[x] = ComposedLuma(Reduce16(samples[0]), Reduce16(samples[1]), Reduce16(samples[2]), Reduce16(samples[3]),
                                background);
    } else {
      const std::uint8_t* pixel = decoded + std::size_t{x} * 4;
      lumaRow[x] = ComposedLuma(pixel[0], pixel[1], pixel[2], pixel[3], background);
    }
  }
}

LumaResult DecodeRows(spng_ctx* context, const spng_ihdr& header, const IntakeOptions& options) {
  const bool wide = header.bit_depth == kSixteenBits;
  const int format = wide ? SPNG_FMT_RGBA16 : SPNG_FMT_RGBA8;
  if (const int error = spng_decode_image(context, nullptr, 0, format, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE)) {
    return Damaged(error, true);
  }
  auto result = NewLumaPlane(header.width, header.height, 255, options.mostPixels);
  if (!result.image) return result;
  std::vector<std::uint8_t> decoded;
  try {
    decoded.resize(std::size_t{header.width} * (wide ? 8 : 4));
  } catch (const std::bad_alloc&) {
    return LumaFailure(IntakeFailure::NoMemory, "no memory to decode the PNG file");
  }
  const bool interlaced = header.interlace_method != SPNG_INTERLACE_NONE;
  std::uint8_t* plane = result.image->luma.data();
  for (;;) {
    spng_row_info row{};
    int error = spng_get_row_info(context, &row);
    if (error == 0) error = spng_decode_row(context, decoded.data(), decoded.size());
    if (error != 0 && error != SPNG_EOI) return Damaged(error, true);
    const std::uint32_t pass = interlaced ? static_cast<std::uint32_t>(row.pass) : kWholeRowPass;
    std::uint8_t* lumaRow = plane + std::size_t{row.row_num} * header.width;
    if (wide) {
      ComposeRow<true>(decoded.data(), kPassFirstColumn[pass], kPassColumnStep[pass], header.width, options.background,
                       lumaRow);
    } else {
      ComposeRow<false>(decoded.data(), kPassFirstColumn[pass], kPassColumnStep[pass], header.width, options.background,
                        lumaRow);
    }
    if (error == SPNG_EOI) return result;
  }
}

}  // namespace

LumaResult DecodePng(std::span<const std::uint8_t> bytes, const IntakeOptions& options) {
  const Context context(spng_ctx_new(0));
  if (!context) return LumaFailure(IntakeFailure::NoMemory, "no memory to decode the PNG file");
  spng_set_png_buffer(context.get(), bytes.data(), bytes.size());
  spng_set_chunk_limits(context.get(), kMostChunkBytes, kMostChunkCacheBytes);
  // A broken checksum on a text or profile chunk costs nothing that is drawn.
  spng_set_crc_action(context.get(), SPNG_CRC_ERROR, SPNG_CRC_DISCARD);
  spng_ihdr header{};
  if (const int error = spng_get_ihdr(context.get(), &header)) return Damaged(error, false);
  if (auto problem = SizeProblem(header.width, header.height, options.mostPixels); !problem.empty()) {
    return LumaFailure(IntakeFailure::TooLarge, std::move(problem));
  }
  return DecodeRows(context.get(), header, options);
}

}  // namespace strixel::intake

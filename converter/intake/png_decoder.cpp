// PNG through libspng, one row at a time: every colour type and depth is
// asked for as RGBA (16 bits a sample where the file has 16), with tRNS
// applied, so one conversion serves them all. Gamma and colour profiles are
// not applied: the stored values are what the user drew.
#include <spng.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "colour_samples.h"
#include "decoders.h"
#include "luma_plane.h"

namespace strixel::intake {
namespace {

constexpr std::uint8_t kSixteenBits = 16;
// The critical chunks and transparency are all the library is given (see
// ChunkFilter); none of them comes near these sizes.
constexpr std::size_t kMostChunkBytes = std::size_t{16} << 20;
constexpr std::size_t kMostChunkCacheBytes = std::size_t{64} << 20;

constexpr std::size_t kSignatureBytes = 8;
constexpr std::size_t kChunkFramingBytes = 12;  // length and type before the data, checksum after
constexpr std::size_t kTypeOffset = 4;
constexpr std::uint64_t kMostChunkLength = (std::uint64_t{1} << 31) - 1;
constexpr std::uint8_t kAncillaryBit = 0x20;  // lower case in the type's first letter
constexpr std::string_view kTransparencyType = "tRNS";

// Where each Adam7 pass starts within a row and how far apart its pixels are.
constexpr std::uint32_t kPassFirstColumn[7] = {0, 4, 0, 2, 0, 1, 0};
constexpr std::uint32_t kPassColumnStep[7] = {8, 8, 4, 4, 2, 2, 1};
// The last pass, like every row of a picture without interlace, holds every pixel.
constexpr std::uint32_t kWholeRowPass = 6;

struct ContextFree {
  void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

// Serves the file to the library with the ancillary chunks left out, but
// for the transparency that is drawn: text, profiles and private chunks
// draw nothing, while the library keeps them and their unpacked text in
// memory up to a count and a size past which it refuses the file, valid as
// it is (5000 short comments were enough).
// What does not parse as a whole chunk is passed on as it is, for the
// library to refuse as it would have.
class ChunkFilter {
 public:
  explicit ChunkFilter(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // Fills `into` with the next `length` bytes of the filtered file; false
  // when it has fewer.
  bool Read(std::uint8_t* into, std::size_t length) {
    while (length != 0) {
      if (passing_ == 0) passing_ = NextBytesToPass();
      if (passing_ == 0) return false;
      const std::size_t count = std::min(length, passing_);
      std::memcpy(into, bytes_.data() + at_, count);
      at_ += count;
      passing_ -= count;
      into += count;
      length -= count;
    }
    return true;
  }

 private:
  // Skips the chunks left out from the current one on; then how many bytes
  // are passed on: the signature, a whole chunk, or all that is left.
  std::size_t NextBytesToPass() {
    if (at_ == 0) return std::min(kSignatureBytes, bytes_.size());
    for (;;) {
      const auto chunk = WholeChunkBytes();
      if (!chunk) return bytes_.size() - at_;
      if (!IsLeftOut()) return *chunk;
      at_ += *chunk;
    }
  }

  // The size of the chunk that starts here, when the file holds all of it.
  std::optional<std::size_t> WholeChunkBytes() const {
    const std::size_t left = bytes_.size() - at_;
    if (left < kChunkFramingBytes) return std::nullopt;
    std::uint64_t length = 0;
    for (std::size_t i = 0; i < kTypeOffset; ++i) length = length << 8 | bytes_[at_ + i];
    if (length > kMostChunkLength || length > left - kChunkFramingBytes) return std::nullopt;
    return static_cast<std::size_t>(length) + kChunkFramingBytes;
  }

  bool IsLeftOut() const {
    const auto* type = reinterpret_cast<const char*>(bytes_.data() + at_ + kTypeOffset);
    return (static_cast<std::uint8_t>(type[0]) & kAncillaryBit) != 0 &&
           std::string_view(type, kTransparencyType.size()) != kTransparencyType;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  std::size_t passing_ = 0;  // bytes still to pass from at_ before the next look at a chunk
};

int ReadFiltered(spng_ctx*, void* filter, void* into, std::size_t length) {
  return static_cast<ChunkFilter*>(filter)->Read(static_cast<std::uint8_t*>(into), length) ? 0 : SPNG_IO_EOF;
}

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
  ChunkFilter filter(bytes);
  spng_set_png_stream(context.get(), ReadFiltered, &filter);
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

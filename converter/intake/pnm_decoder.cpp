// PBM, PGM and PPM (plain and raw) through libnetpbm, one row at a time,
// read from the bytes in memory through a stream. The library reports
// errors by calling a function that jumps back out with longjmp, so the
// frames it jumps over hold plain data only. Its error state is global:
// one decode at a time goes through it.
extern "C" {
#include <netpbm/pam.h>
}

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "colour_samples.h"
#include "decoders.h"
#include "luma_plane.h"

namespace strixel::intake {
namespace {

constexpr unsigned kGreyDepth = 1;
constexpr std::size_t kMostMessage = 200;
constexpr std::uint64_t kPixelsPerPackedByte = 8;
constexpr const char* kEndsInImageData = "a PNM file that ends inside its image data";

enum class Stage { Header, ImageData };

struct ErrorTrap {
  std::jmp_buf jump{};
  Stage stage = Stage::Header;
  bool endOfData = false;
  tuple* row = nullptr;  // here, not in a local, as it changes after setjmp
  char message[kMostMessage] = {};
};

// The library's error hook has no context argument; the trap in use is
// reached through this pointer, which the lock below guards.
ErrorTrap* activeTrap = nullptr;

void KeepMessage(const char* message) { std::snprintf(activeTrap->message, sizeof activeTrap->message, "%s", message); }

void Silence(const char*) {}

// The fewest bytes of image data a file with this header can hold: raw
// files store each row in a fixed number of bytes (a bit a pixel in PBM);
// plain ones need at least one digit a sample. Taken in 64 bits: each
// factor is below 2^31, the depth 3 and a sample 2 bytes at most.
std::uint64_t LeastImageDataBytes(const struct pam& header) {
  const auto width = static_cast<std::uint64_t>(header.width);
  const auto height = static_cast<std::uint64_t>(header.height);
  const auto samplesPerRow = width * header.depth;
  if (header.format == RPBM_FORMAT) return (width + kPixelsPerPackedByte - 1) / kPixelsPerPackedByte * height;
  if (header.format == RPGM_FORMAT || header.format == RPPM_FORMAT) {
    return samplesPerRow * header.bytes_per_sample * height;
  }
  return samplesPerRow * height;
}

class LumaSink {
 public:
  explicit LumaSink(const IntakeOptions& options) : options_(options) {}

  // A header of a picture within the limit over too little data is refused
  // as the cut file it is before the plane or a row is allocated: a few
  // bytes of header can declare a row that the library would allocate at
  // 16 bytes a pixel.
  bool Begin(const struct pam& header, std::uint64_t imageDataBytes) {
    const auto width = static_cast<std::uint64_t>(header.width);
    const auto height = static_cast<std::uint64_t>(header.height);
    if (SizeProblem(width, height, options_.mostPixels).empty() && LeastImageDataBytes(header) > imageDataBytes) {
      result_ = LumaFailure(IntakeFailure::Damaged, kEndsInImageData);
      return false;
    }
    result_ = NewLumaPlane(width, height, 255, options_.mostPixels);
    grey_ = header.depth == kGreyDepth;
    maxValue_ = header.maxval;
    return result_.image.has_value();
  }

  void Row(const tuple* tuples, int y) {
    LumaImage& image = *result_.image;
    std::uint8_t* row = image.luma.data() + static_cast<std::size_t>(y) * image.width;
    for (std::uint32_t x = 0; x < image.width; ++x) {
      const tuple samples = tuples[x];
      row[x] = grey_ ? static_cast<std::uint8_t>(ScaleSample(samples[0], maxValue_))
                     : Luma(ScaleSample(samples[0], maxValue_), ScaleSample(samples[1], maxValue_),
                            ScaleSample(samples[2], maxValue_));
    }
  }

  LumaResult& Result() { return result_; }

 private:
  const IntakeOptions& options_;
  LumaResult result_;
  bool grey_ = true;
  sample maxValue_ = 1;
};

// Only plain data lives in this frame, and what the jump back needs is
// kept in the trap, not in locals that change after setjmp.
bool ReadRows(FILE* stream, std::uint64_t fileBytes, LumaSink& sink, ErrorTrap& trap) {
  struct pam header;
  std::memset(&header, 0, sizeof header);
  jmp_buf* previous = nullptr;
  pm_setjmpbufsave(&trap.jump, &previous);
  if (setjmp(trap.jump)) {
    trap.endOfData = std::feof(stream) != 0;
    if (trap.row != nullptr) pnm_freepamrow(trap.row);
    pm_setjmpbuf(previous);
    return false;
  }
  // The fields up to the tuple type, which is what the library's own
  // PAM_STRUCT_SIZE says, reached through a null pointer.
  pnm_readpaminit(stream, &header, static_cast<int>(offsetof(struct pam, tuple_type) + sizeof header.tuple_type));
  // Where the stream cannot say how far it has read, the whole file still
  // bounds the data.
  const long headerBytes = std::ftell(stream);
  if (!sink.Begin(header, headerBytes < 0 ? fileBytes : fileBytes - static_cast<std::uint64_t>(headerBytes))) {
    pm_setjmpbuf(previous);
    return true;
  }
  trap.stage = Stage::ImageData;
  trap.row = pnm_allocpamrow(&header);
  for (int y = 0; y < header.height; ++y) {
    pnm_readpamrow(&header, trap.row);
    sink.Row(trap.row, y);
  }
  pnm_freepamrow(trap.row);
  pm_setjmpbuf(previous);
  return true;
}

LumaResult Failed(const ErrorTrap& trap) {
  if (trap.endOfData) {
    return LumaFailure(IntakeFailure::Damaged,
                       trap.stage == Stage::Header ? "a PNM file that ends inside its header" : kEndsInImageData);
  }
  if (std::strstr(trap.message, "out of memory")) {
    return LumaFailure(IntakeFailure::NoMemory, "no memory to decode the PNM file");
  }
  return LumaFailure(IntakeFailure::Damaged, std::string("a damaged PNM file (") + trap.message + ")");
}

std::mutex libraryInUse;

}  // namespace

LumaResult DecodePnm(std::span<const std::uint8_t> bytes, const IntakeOptions& options) {
  // A stream over the caller's bytes; opened for reading only, so the bytes
  // are never written through the pointer that has lost its const.
  FILE* stream = fmemopen(const_cast<std::uint8_t*>(bytes.data()), bytes.size(), "rb");
  if (stream == nullptr) return LumaFailure(IntakeFailure::NoMemory, "no memory to decode the PNM file");
  LumaSink sink(options);
  ErrorTrap trap;
  bool read = false;
  {
    const std::lock_guard lock(libraryInUse);
    activeTrap = &trap;
    pm_setusererrormsgfn(KeepMessage);
    pm_setusermessagefn(Silence);
    read = ReadRows(stream, bytes.size(), sink, trap);
    activeTrap = nullptr;
  }
  std::fclose(stream);
  if (!read) return Failed(trap);
  return std::move(sink.Result());
}

}  // namespace strixel::intake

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

#include "decoders.h"
#include "luma.h"
#include "luma_plane.h"

namespace strixel::intake {
namespace {

constexpr unsigned kGreyDepth = 1;
constexpr std::size_t kMostMessage = 200;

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

class LumaSink {
 public:
  explicit LumaSink(const IntakeOptions& options) : options_(options) {}

  bool Begin(int width, int height, unsigned depth, sample maxValue) {
    result_ =
        NewLumaPlane(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), 255, options_.mostPixels);
    grey_ = depth == kGreyDepth;
    maxValue_ = maxValue;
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
bool ReadRows(FILE* stream, LumaSink& sink, ErrorTrap& trap) {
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
  if (!sink.Begin(header.width, header.height, header.depth, header.maxval)) {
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
    return LumaFailure(IntakeFailure::Damaged, trap.stage == Stage::Header
                                                   ? "a PNM file that ends inside its header"
                                                   : "a PNM file that ends inside its image data");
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
    read = ReadRows(stream, sink, trap);
    activeTrap = nullptr;
  }
  std::fclose(stream);
  if (!read) return Failed(trap);
  return std::move(sink.Result());
}

}  // namespace strixel::intake

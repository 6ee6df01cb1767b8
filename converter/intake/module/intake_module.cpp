/*
 * Adapts the C++ intake to the plain C table that strixel_intake_functions returns. Each decoding
 * entry turns the C options into IntakeOptions through OptionsOf, runs the intake inside a try
 * block that catches std::exception, and hands the result back through Hand or HandFrames, which
 * copy the rows into malloc'd memory. Every failure writes its message into the caller's problem
 * buffer through Fail and returns 1, and success returns 0. EncodePng goes the other way: it
 * inverts the caller's bit rows and encodes them with libspng into a buffer handed to the caller.
 */
#include "intake_module.h"

#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "intake.h"

namespace {

using strixel::intake::IntakeOptions;
using strixel::intake::OneBitImage;
using strixel::intake::OneBitResult;

constexpr std::uint8_t kOneBitDepth = 1;

// Copies at most problemSize - 1 bytes and always writes the terminating zero, so a 40-byte
// message in a 16-byte buffer keeps 15 characters. With problemSize 0 nothing is written. It
// returns 1 in every case, the failure code of every function in the table.
std::int32_t Fail(const std::string& what, char* problem, std::size_t problemSize) {
  if (problemSize == 0) return 1;
  const std::size_t length = std::min(what.size(), problemSize - 1);
  std::memcpy(problem, what.data(), length);
  problem[length] = '\0';
  return 1;
}

// Zero or negative fields in the C struct mean "not given" and leave the IntakeOptions defaults in
// place: a negative threshold, a fit missing either side, cropWidth 0, levelsWhite 0, gamma 0 and
// mostPixels 0.
IntakeOptions OptionsOf(const StrixelIntakeOptions& given) {
  IntakeOptions options;
  if (given.threshold >= 0) options.threshold = given.threshold;
  options.autoThreshold = given.autoThreshold != 0;
  options.dither = static_cast<strixel::intake::Dither>(given.dither);
  options.background = {given.background[0], given.background[1], given.background[2]};
  // Both sides must be nonzero, so fitWidth 100 with fitHeight 0 means no fit at all, rather than
  // a fit that ToOneBit would refuse.
  if (given.fitWidth != 0 && given.fitHeight != 0) options.fit = strixel::intake::Size{given.fitWidth, given.fitHeight};
  options.pad = given.pad != 0;
  options.frame = given.frame;
  // Only cropWidth decides whether there is a crop; the other three crop fields are passed on as
  // given.
  if (given.cropWidth != 0) {
    options.crop = strixel::intake::Area{given.cropLeft, given.cropTop, given.cropWidth, given.cropHeight};
  }
  options.trim = given.trim != 0;
  options.rotation = given.rotation;
  options.flip = static_cast<strixel::intake::Flip>(given.flip);
  if (given.levelsWhite != 0) options.levels = strixel::intake::Levels{given.levelsBlack, given.levelsWhite};
  if (given.gamma != 0) options.gamma = given.gamma;
  options.negate = given.negate != 0;
  // The caller can only lower the limit already in options. A larger value keeps the default.
  if (given.mostPixels != 0) options.mostPixels = std::min<std::uint64_t>(given.mostPixels, options.mostPixels);
  return options;
}

// The rows, copied into memory that the program frees through release();
// nothing when there is no memory.
std::uint8_t* HandRows(const OneBitImage& image) {
  // Rows are packed at (width + 7) / 8 bytes each, with any stride padding of the image dropped; a
  // width of 10 gives 2 bytes a row.
  const std::uint64_t rowBytes = (std::uint64_t{image.width} + 7) / 8;
  // The extra byte keeps the request nonzero for a picture with no rows, so a null pointer means
  // only that memory ran out.
  auto* rows = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(rowBytes * image.height) + 1));
  if (rows == nullptr) return nullptr;
  for (std::uint32_t y = 0; y < image.height; ++y) {
    std::memcpy(rows + y * rowBytes, image.rows.data() + y * image.stride, static_cast<std::size_t>(rowBytes));
  }
  return rows;
}

// A result without an image passes its own problem text on. *picture is written only on success.
std::int32_t Hand(const OneBitResult& result, StrixelBitRows* picture, char* problem, std::size_t problemSize) {
  if (!result.image) return Fail(result.problem, problem, problemSize);
  const OneBitImage& image = *result.image;
  std::uint8_t* rows = HandRows(image);
  if (rows == nullptr) return Fail("no memory for the picture", problem, problemSize);
  *picture = {image.width, image.height, rows};
  return 0;
}

// Frees only the first `handed` row blocks, the ones HandRows filled, then both arrays. It then
// zeroes the struct, so its pointers are null afterwards.
void ReleaseFrames(StrixelFrames& frames, std::uint32_t handed) {
  for (std::uint32_t at = 0; at < handed; ++at) std::free(frames.pictures[at].rows);
  std::free(frames.pictures);
  std::free(frames.delays);
  frames = {};
}

std::int32_t HandFrames(const strixel::intake::OneBitFramesResult& result, StrixelFrames* given, char* problem,
                        std::size_t problemSize) {
  if (!result.frames) return Fail(result.problem, problem, problemSize);
  const auto& frames = *result.frames;
  // Both arrays get one element more than there are frames, so that an animation of no frames
  // still gets non-null arrays.
  StrixelFrames handed{static_cast<std::uint32_t>(frames.size()),
                       static_cast<StrixelBitRows*>(std::calloc(frames.size() + 1, sizeof(StrixelBitRows))),
                       static_cast<std::uint32_t*>(std::calloc(frames.size() + 1, sizeof(std::uint32_t)))};
  for (std::uint32_t at = 0; handed.pictures != nullptr && handed.delays != nullptr && at < handed.count; ++at) {
    const OneBitImage& image = frames[at].image;
    std::uint8_t* rows = HandRows(image);
    if (rows == nullptr) {
      // After a failed row allocation, ReleaseFrames nulls both pointers. The check below then
      // reports this as no memory, just like a failed array allocation.
      ReleaseFrames(handed, at);
      break;
    }
    handed.pictures[at] = {image.width, image.height, rows};
    handed.delays[at] = frames[at].delay;
  }
  if (handed.pictures == nullptr || handed.delays == nullptr) {
    ReleaseFrames(handed, 0);
    return Fail("no memory for the frames", problem, problemSize);
  }
  *given = handed;
  return 0;
}

// options is dereferenced without a check and must not be null.
std::int32_t Decode(const std::uint8_t* bytes, std::size_t size, const StrixelIntakeOptions* options,
                    StrixelBitRows* picture, char* problem, std::size_t problemSize) {
  try {
    return Hand(strixel::intake::RunIntake({bytes, size}, OptionsOf(*options)), picture, problem, problemSize);
  } catch (const std::exception& error) {
    return Fail(error.what(), problem, problemSize);
  }
}

std::int32_t FromLuma(const std::uint8_t* luma, std::uint32_t width, std::uint32_t height,
                      const StrixelIntakeOptions* options, StrixelBitRows* picture, char* problem,
                      std::size_t problemSize) {
  try {
    strixel::intake::LumaImage image;
    image.width = width;
    image.height = height;
    // luma must hold width * height bytes. The product is taken in size_t, so 70000 x 70000 does
    // not wrap in 32 bits.
    image.luma.assign(luma, luma + std::size_t{width} * height);
    return Hand(strixel::intake::ToOneBit(std::move(image), OptionsOf(*options)), picture, problem, problemSize);
  } catch (const std::exception& error) {
    return Fail(error.what(), problem, problemSize);
  }
}

std::int32_t DecodeFrames(const std::uint8_t* bytes, std::size_t size, const StrixelIntakeOptions* options,
                          std::uint32_t first, std::uint32_t last, StrixelFrames* frames, char* problem,
                          std::size_t problemSize) {
  try {
    // The first-to-last frame range is passed on unchanged; the intake interprets it.
    return HandFrames(strixel::intake::RunFramesIntake({bytes, size}, OptionsOf(*options), {first, last}), frames,
                      problem, problemSize);
  } catch (const std::exception& error) {
    return Fail(error.what(), problem, problemSize);
  }
}

struct ContextDeleter {
  void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

// picture->rows must hold (width + 7) / 8 * height bytes, the layout HandRows produces.
std::int32_t EncodePng(const StrixelBitRows* picture, StrixelBytes* file, char* problem, std::size_t problemSize) {
  const std::unique_ptr<spng_ctx, ContextDeleter> context(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!context) return Fail("no memory for the PNG file", problem, problemSize);
  spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr header{};
  header.width = picture->width;
  header.height = picture->height;
  header.bit_depth = kOneBitDepth;
  header.color_type = SPNG_COLOR_TYPE_GRAYSCALE;
  // In a one-bit grey PNG 0 is black: the rows turned over.
  const std::size_t size = static_cast<std::size_t>((std::uint64_t{picture->width} + 7) / 8 * picture->height);
  std::vector<std::uint8_t> grey(picture->rows, picture->rows + size);
  for (auto& byte : grey) byte = static_cast<std::uint8_t>(~byte);
  int error = spng_set_ihdr(context.get(), &header);
  if (error == 0) {
    error = spng_encode_image(context.get(), grey.data(), grey.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
  }
  std::size_t length = 0;
  // The buffer is requested only after a successful encode. Otherwise error keeps the code of the
  // step that failed, for the message.
  void* buffer = error == 0 ? spng_get_png_buffer(context.get(), &length, &error) : nullptr;
  if (buffer == nullptr) {
    return Fail(std::string("the PNG library refused the picture (") + spng_strerror(error) + ")", problem,
                problemSize);
  }
  *file = {static_cast<std::uint8_t*>(buffer), length};
  return 0;
}

void Release(void* memory) { std::free(memory); }

// The order must match the fields of StrixelIntakeFunctions: version, decode, fromLuma, encodePng,
// release, decodeFrames.
constexpr StrixelIntakeFunctions kFunctions{kStrixelIntakeVersion, Decode, FromLuma, EncodePng, Release, DecodeFrames};

}  // namespace

// Returns a pointer to a constant with static storage, valid for as long as the module stays
// loaded.
extern "C" const StrixelIntakeFunctions* strixel_intake_functions(void) { return &kFunctions; }

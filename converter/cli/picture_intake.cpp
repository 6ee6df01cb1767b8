/*
 * Connects to an intake module found at run time through FindIntake's table of functions. The
 * choices are copied into the module's option struct, and the module decodes or thresholds the
 * picture. Its bit rows are then copied into a BitPicture and handed back for the module to
 * release. A one-bit BMP is first read by DecodePicture, so the text-size limit applies; it is
 * then made grey and passed to fromLuma. Every other file goes to decode as raw bytes. The module
 * reports failures as text in a zeroed 512-byte buffer, so a message it leaves unwritten reads as
 * empty.
 */
#include "picture_intake.h"

#include <cstring>
#include <memory>

#include "bit_picture.h"
#include "conversion.h"
#include "intake_finder.h"
#include "memory.h"

namespace strixel {
namespace {

// Pictures the intake takes in at most; the module says the same, and the
// grey picture of a one-bit bitmap is checked against it here first.
constexpr std::uint64_t kMostPixels = std::uint64_t{1} << 28;
constexpr std::size_t kProblemBytes = 512;

StrixelIntakeOptions OptionsOf(const IntakeChoices& choices) {
  StrixelIntakeOptions options{};
  // Absent choices become sentinels the module reads: threshold -1, fit width and height 0, and
  // booleans as 0 or 1.
  options.threshold = choices.threshold.value_or(-1);
  options.autoThreshold = choices.autoThreshold ? 1 : 0;
  options.dither = static_cast<std::int32_t>(choices.dither);
  // The background is packed as 0xRRGGBB: 0x336699 splits into 0x33, 0x66 and 0x99.
  options.background[0] = static_cast<std::uint8_t>(choices.background >> 16);
  options.background[1] = static_cast<std::uint8_t>(choices.background >> 8);
  options.background[2] = static_cast<std::uint8_t>(choices.background);
  options.fitWidth = choices.fitWidth.value_or(0);
  options.fitHeight = choices.fitHeight.value_or(0);
  options.pad = choices.pad ? 1 : 0;
  options.frame = choices.frame;
  return options;
}

// Luma as the intake takes it: (299 R + 587 G + 114 B + 500) / 1000.
std::uint8_t LumaOf(std::uint32_t colour) {
  const std::uint32_t red = colour >> 16 & 0xFF;
  const std::uint32_t green = colour >> 8 & 0xFF;
  const std::uint32_t blue = colour & 0xFF;
  // White gives (1000 * 255 + 500) / 1000 = 255; pure red 0xFF0000 gives (299 * 255 + 500) / 1000
  // = 76, the added 500 rounding to nearest.
  return static_cast<std::uint8_t>((299 * red + 587 * green + 114 * blue + 500) / 1000);
}

// The strict reader's picture as grey, each pixel the luma of its colour.
std::optional<std::vector<std::uint8_t>> LumaOf(const SourcePicture& picture, std::string& problem) {
  // The product is taken in 64 bits so that large sides cannot wrap before the check against 2^28
  // pixels.
  const std::uint64_t pixels = std::uint64_t{picture.width} * picture.height;
  if (pixels > kMostPixels) {
    problem = std::to_string(picture.width) + " x " + std::to_string(picture.height) +
              " pixels is more than the limit of " + std::to_string(kMostPixels);
    return std::nullopt;
  }
  std::vector<std::uint8_t> luma;
  if (!TryResize(luma, pixels)) {
    problem = "no memory for the picture";
    return std::nullopt;
  }
  for (std::uint32_t y = 0; y < picture.height; ++y) {
    for (std::uint32_t x = 0; x < picture.width; ++x) {
      // The grey picture is row-major, one byte per pixel, with index y * width + x.
      luma[std::size_t{y} * picture.width + x] = LumaOf(picture.PixelColour(x, y));
    }
  }
  return luma;
}

// The module's rows in a picture of our own; the module frees its copy.
PictureLoad Take(const StrixelIntakeFunctions& intake, const StrixelBitRows& rows) {
  BitPicture picture;
  picture.width = rows.width;
  picture.height = rows.height;
  const std::uint64_t size = picture.RowBytes() * rows.height;
  const bool held = TryResize(picture.rows, size);
  // An empty picture skips the copy, since its vector may have no storage to copy into.
  if (held && size != 0) std::memcpy(picture.rows.data(), rows.rows, static_cast<std::size_t>(size));
  // The module's rows are released on every path, including when copying fails, before any return.
  intake.release(rows.rows);
  if (!held) return {std::nullopt, "no memory for the picture"};
  return {SourcePictureOf(std::move(picture)), {}};
}

}  // namespace

PictureLoad LoadThroughIntake(std::vector<std::uint8_t> bytes, const IntakeChoices& choices,
                              const std::string& arrayName, const DeclarationForm& form) {
  std::string problem;
  const StrixelIntakeFunctions* intake = FindIntake(problem);
  if (intake == nullptr) return {std::nullopt, problem};
  const StrixelIntakeOptions options = OptionsOf(choices);
  char said[kProblemBytes] = {};
  StrixelBitRows rows{};
  std::int32_t failed = 0;
  // The strict reader decides the path: only a picture it reads as one-bit goes through luma, and
  // anything else, including files it cannot read, goes to the module's own decoder.
  const PictureLoad strict = DecodePicture(PictureKind::Bitmap, std::span<const std::uint8_t>(bytes));
  if (strict.picture && strict.picture->oneBit) {
    // The text limit is checked before the grey copy is made, so an oversized bitmap costs no
    // memory.
    if (auto tooLarge = TextTooLarge(*strict.picture, arrayName, form)) return {std::nullopt, *tooLarge};
    const auto luma = LumaOf(*strict.picture, problem);
    if (!luma) return {std::nullopt, problem};
    failed = intake->fromLuma(luma->data(), strict.picture->width, strict.picture->height, &options, &rows, said,
                              sizeof said);
  } else {
    failed = intake->decode(bytes.data(), bytes.size(), &options, &rows, said, sizeof said);
  }
  // A non-zero result means failure, and the module's message in `said` becomes the problem.
  if (failed != 0) return {std::nullopt, said};
  return Take(*intake, rows);
}

std::optional<std::vector<std::uint8_t>> EncodePng(const BitPicture& picture, std::string& problem) {
  const StrixelIntakeFunctions* intake = FindIntake(problem);
  if (intake == nullptr) return std::nullopt;
  StrixelBitRows rows{picture.width, picture.height, const_cast<std::uint8_t*>(picture.rows.data())};
  StrixelBytes file{};
  char said[kProblemBytes] = {};
  if (intake->encodePng(&rows, &file, said, sizeof said) != 0) {
    problem = said;
    return std::nullopt;
  }
  // The file is copied into our own vector, and then the module's buffer is released.
  std::vector<std::uint8_t> bytes(file.data, file.data + file.size);
  intake->release(file.data);
  return bytes;
}

}  // namespace strixel

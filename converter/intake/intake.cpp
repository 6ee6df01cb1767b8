/*
 * Recognises a picture's format from its first bytes, decodes it to a luma plane through the
 * matching decoder, and turns that plane into one-bit form. RunIntake chains DecodeToLuma and
 * ToOneBit, stopping at the first failure and passing on its kind and message. RunFramesIntake
 * sends a GIF through DecodeGifFrames with a callback that converts each frame as soon as it is
 * decoded and collects it with its delay. Any other picture goes through RunIntake as a single
 * frame whose delay is 0.
 */
#include "intake.h"

#include <algorithm>
#include <array>

#include "decoders.h"
#include "luma_plane.h"

namespace strixel::intake {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<std::uint8_t, 3> kJpegStart = {0xFF, 0xD8, 0xFF};  // start of image, then a marker
constexpr std::array<std::uint8_t, 2> kBmpSignature = {'B', 'M'};
constexpr std::string_view kGif87 = "GIF87a";
constexpr std::string_view kGif89 = "GIF89a";

template <typename Sequence>
bool StartsWith(std::span<const std::uint8_t> bytes, const Sequence& prefix) {
  // The size test comes first so that std::equal never reads past a short buffer. The cast lets
  // the character prefixes of GIF compare equal to raw bytes.
  return bytes.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                    [](auto expected, std::uint8_t actual) { return static_cast<std::uint8_t>(expected) == actual; });
}

// "P1" to "P6" followed by the white space that ends the magic number.
bool IsPnm(std::span<const std::uint8_t> bytes) {
  // Three bytes are needed to see the white space, so "P6" followed by a digit, or "P7", is
  // refused.
  if (bytes.size() < 3 || bytes[0] != 'P' || bytes[1] < '1' || bytes[1] > '6') return false;
  const std::uint8_t after = bytes[2];
  return after == ' ' || after == '\t' || after == '\n' || after == '\r' || after == '\v' || after == '\f';
}

}  // namespace

std::optional<PictureFormat> RecogniseFormat(std::span<const std::uint8_t> bytes) {
  // The five signatures differ in their first byte (0x89, 'G', 0xFF, 'P', 'B'), so the order of
  // these tests never decides between two formats.
  if (StartsWith(bytes, kPngSignature)) return PictureFormat::Png;
  if (StartsWith(bytes, kGif87) || StartsWith(bytes, kGif89)) return PictureFormat::Gif;
  if (StartsWith(bytes, kJpegStart)) return PictureFormat::Jpeg;
  if (IsPnm(bytes)) return PictureFormat::Pnm;
  if (StartsWith(bytes, kBmpSignature)) return PictureFormat::Bmp;
  return std::nullopt;
}

const char* FormatName(PictureFormat format) {
  switch (format) {
    case PictureFormat::Png: return "PNG";
    case PictureFormat::Gif: return "GIF";
    case PictureFormat::Jpeg: return "JPEG";
    case PictureFormat::Pnm: return "PNM";
    case PictureFormat::Bmp: return "BMP";
  }
  // Reached only for a value outside the enumerators, such as an integer cast to the enum.
  return "unknown";
}

LumaResult DecodeToLuma(std::span<const std::uint8_t> bytes, const IntakeOptions& options) {
  const auto format = RecogniseFormat(bytes);
  if (!format) return LumaFailure(IntakeFailure::UnknownFormat, "not a PNG, GIF, JPEG, PNM or BMP picture");
  // Only a GIF has frames to choose from; asking another picture for a later
  // frame is a mistake worth saying, not one to pass over.
  if (*format != PictureFormat::Gif && options.frame != 0) {
    // Refused before any decoding; for example, a PNG asked for frame 2 gives "the PNG has 1
    // frame, so there is no frame 2".
    return LumaFailure(IntakeFailure::NoSuchFrame, std::string("the ") + FormatName(*format) +
                                                       " has 1 frame, so there is no frame " +
                                                       std::to_string(options.frame));
  }
  switch (*format) {
    case PictureFormat::Png: return DecodePng(bytes, options);
    case PictureFormat::Gif: return DecodeGif(bytes, options);
    case PictureFormat::Jpeg: return DecodeJpeg(bytes, options);
    case PictureFormat::Pnm: return DecodePnm(bytes, options);
    case PictureFormat::Bmp: return DecodeBmp(bytes, options);
  }
  return LumaFailure(IntakeFailure::UnknownFormat, "not a PNG, GIF, JPEG, PNM or BMP picture");
}

OneBitResult RunIntake(std::span<const std::uint8_t> bytes, const IntakeOptions& options) {
  auto decoded = DecodeToLuma(bytes, options);
  if (!decoded.image) return {std::nullopt, decoded.failure, std::move(decoded.problem)};
  return ToOneBit(std::move(*decoded.image), options);
}

OneBitFramesResult RunFramesIntake(std::span<const std::uint8_t> bytes, const IntakeOptions& options, FrameSpan span) {
  if (RecogniseFormat(bytes) != PictureFormat::Gif) {
    // The one frame, or the same refusal as for the first frame past it.
    IntakeOptions single = options;
    // For example, span {0, kEveryFrame} asks for frame 0 and decodes it, while span {0, 3} asks
    // for frame 3 and gets NoSuchFrame naming frame 3.
    single.frame = span.last == kEveryFrame ? span.first : span.last;
    auto result = RunIntake(bytes, single);
    if (!result.image) return {std::nullopt, result.failure, std::move(result.problem)};
    std::vector<OneBitFrame> frames;
    frames.push_back({std::move(*result.image), 0});
    return {std::move(frames), {}, {}};
  }
  std::vector<OneBitFrame> frames;
  // Returning a LumaResult with no problem lets DecodeGifFrames go on to the next frame. A failed
  // conversion comes back carrying ToOneBit's kind and message.
  const auto toOneBit = [&frames, &options](LumaImage frame, std::uint32_t delay) -> LumaResult {
    auto oneBit = ToOneBit(std::move(frame), options);
    if (!oneBit.image) return LumaFailure(oneBit.failure, std::move(oneBit.problem));
    frames.push_back({std::move(*oneBit.image), delay});
    return {};
  };
  auto decoded = DecodeGifFrames(bytes, options, span, toOneBit);
  // Failure is read from the problem text, because the callback's success results carry no image.
  if (!decoded.problem.empty()) return {std::nullopt, decoded.failure, std::move(decoded.problem)};
  return {std::move(frames), {}, {}};
}

}  // namespace strixel::intake

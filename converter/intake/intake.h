#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace strixel::intake {

// The most pixels a picture may have, 2^28: 16384 x 16384. Its luma plane
// then takes 256 MiB and its one-bit form 32 MiB, which an ordinary machine
// holds with room to spare, while no picture meant for a small display comes
// near it. Anything larger is far more likely a mistake or a compression bomb
// (a PNG of a few kilobytes can claim billions of pixels) than a real source.
inline constexpr std::uint64_t kMostPixels = std::uint64_t{1} << 28;

struct Rgb {
  std::uint8_t red = 255, green = 255, blue = 255;
};

enum class Dither { None, FloydSteinberg, Atkinson, Bayer4, Bayer8 };

struct Size {
  std::uint32_t width = 0, height = 0;
};

// A rectangle of the picture: its top left pixel and its size.
struct Area {
  std::uint32_t left = 0, top = 0, width = 0, height = 0;
};

enum class Flip { None, Horizontal, Vertical };

// The grey values that become pure black and pure white, linear between.
struct Levels {
  int black = 0, white = 255;
};

struct IntakeOptions {
  std::optional<int> threshold;            // 0..255: black where luma < threshold
  bool autoThreshold = false;              // Otsu's method picks the threshold
  Dither dither = Dither::None;            // exclusive with the two above
  Rgb background;                          // the colour under transparency; white by default
  std::optional<Area> crop;                // keep only this part, which lies within the picture
  bool trim = false;                       // cut away the border of background, as the threshold sees it
  int rotation = 0;                        // 0, 90, 180 or 270 degrees clockwise
  Flip flip = Flip::None;                  // mirrored left to right, or top to bottom
  std::optional<Levels> levels;            // black < white, both 0..255
  double gamma = 1.0;                      // 0.1..10; above 1 lightens the middle greys
  bool negate = false;                     // black for white
  std::optional<Size> fit;                 // scale to fit inside, keep the aspect ratio, centre on the background
  bool pad = false;                        // background rows at the bottom up to a multiple of 8
  std::uint32_t frame = 0;                 // GIF frame, counted from 0
  std::uint64_t mostPixels = kMostPixels;  // the documented limit; fuzzers lower it
};

// The threshold used when neither a threshold nor a dither is asked for.
inline constexpr int kDefaultThreshold = 128;

enum class PictureFormat { Png, Gif, Jpeg, Pnm, Bmp };

// Told from the first bytes alone, whatever the file is called.
std::optional<PictureFormat> RecogniseFormat(std::span<const std::uint8_t> bytes);

// "PNG", "GIF", "JPEG", "PNM" or "BMP", as messages name them.
const char* FormatName(PictureFormat format);

// Top row first, one byte a pixel: 0 black, 255 white.
struct LumaImage {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint8_t> luma;
};

// Top row first; each row `stride` bytes; leftmost pixel in the top bit; 1 is black; padding bits 0.
struct OneBitImage {
  std::uint32_t width = 0, height = 0;
  std::uint64_t stride = 0;
  std::vector<std::uint8_t> rows;
};

// BadOptions: options that contradict each other or lie outside their range
// (the command line refuses them first; a library caller gets the reason).
enum class IntakeFailure { UnknownFormat, Damaged, TooLarge, NoSuchFrame, NoMemory, BadOptions };

struct LumaResult {
  std::optional<LumaImage> image;
  IntakeFailure failure{};
  std::string problem;
};

struct OneBitResult {
  std::optional<OneBitImage> image;
  IntakeFailure failure{};
  std::string problem;
};

// Decodes any supported picture and composes it over options.background;
// only frame, background and mostPixels are read from the options.
LumaResult DecodeToLuma(std::span<const std::uint8_t> bytes, const IntakeOptions& options);

// Crops, trims, rotates, flips, sets levels and gamma, negates (each if
// asked), then fits, pads, and thresholds or dithers.
OneBitResult ToOneBit(LumaImage image, const IntakeOptions& options);

// DecodeToLuma and ToOneBit in turn.
OneBitResult RunIntake(std::span<const std::uint8_t> bytes, const IntakeOptions& options);

// Frames of an animation counted from 0, first to last with both included;
// kEveryFrame as the last runs to the end of the file.
struct FrameSpan {
  std::uint32_t first = 0, last = 0;
};
inline constexpr std::uint32_t kEveryFrame = 0xFFFFFFFF;

// The most frames one call gives: a thousand-frame animation is already long
// for a small display, and every frame given costs a whole picture's work.
inline constexpr std::uint32_t kMostFrames = 4096;

struct OneBitFrame {
  OneBitImage image;
  std::uint32_t delay = 0;  // centiseconds, as the file says; 0 when it says none
};

struct OneBitFramesResult {
  std::optional<std::vector<OneBitFrame>> frames;
  IntakeFailure failure{};
  std::string problem;
};

// Each frame of the span as RunIntake with that frame alone makes it: the
// same composition and the same options. Every picture but a GIF has one
// frame, whose delay is 0. The pixels of all frames given, before the fit,
// count against options.mostPixels, as the frames decoded do.
OneBitFramesResult RunFramesIntake(std::span<const std::uint8_t> bytes, const IntakeOptions& options, FrameSpan span);

}  // namespace strixel::intake

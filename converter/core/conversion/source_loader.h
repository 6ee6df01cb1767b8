#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "declaration_layout.h"
#include "picture_loader.h"

namespace strixel {

enum class DitherChoice { None, FloydSteinberg, Atkinson, Bayer4, Bayer8 };

enum class FlipChoice { None, Horizontal, Vertical };

// Frames of an animation counted from 0, first to last with both included;
// kEveryFrame as the last runs to the end.
struct FramesChoice {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  bool operator==(const FramesChoice&) const = default;
};
inline constexpr std::uint32_t kEveryFrame = 0xFFFFFFFF;

// A part of the picture: its top left pixel and its size.
struct CropChoice {
  std::uint32_t left = 0, top = 0, width = 0, height = 0;
  bool operator==(const CropChoice&) const = default;
};

// What the options ask of the intake that turns any picture into one bit.
struct IntakeChoices {
  bool anyPicture = false;  // any intake option given: pictures of any kind are let in
  std::optional<int> threshold;
  bool autoThreshold = false;
  DitherChoice dither = DitherChoice::None;
  std::uint32_t background = 0xFFFFFF;  // 0xRRGGBB
  std::optional<std::uint32_t> fitWidth;
  std::optional<std::uint32_t> fitHeight;
  bool pad = false;
  std::optional<std::uint32_t> frame;  // the first when not chosen
  std::optional<FramesChoice> frames;  // several frames in place of `frame`
  // Before the fit, in this order.
  std::optional<CropChoice> crop;
  bool trim = false;
  int rotation = 0;  // degrees clockwise
  FlipChoice flip = FlipChoice::None;
  std::optional<std::pair<int, int>> levels;  // black, white
  double gamma = 1.0;
  bool negate = false;
  bool operator==(const IntakeChoices&) const = default;
};

// Frames in one bit, each with its delay in centiseconds; nothing, and
// why, when they cannot be had.
struct FramesLoad {
  std::optional<std::vector<SourcePicture>> pictures;
  std::vector<std::uint32_t> delays;
  std::string problem;
};

// The decoders of pictures of any kind, kept apart from the core: the
// command line loads them as a module only when a picture needs them.
class PictureIntake {
 public:
  virtual ~PictureIntake() = default;
  // Any picture the intake knows, in one bit, refused when it has more than
  // `mostPixels` pixels before they are decoded.
  virtual PictureLoad Decode(std::span<const std::uint8_t> bytes, const IntakeChoices& choices,
                             std::uint64_t mostPixels) = 0;
  // A grey picture, one byte a pixel, 0 black, in one bit.
  virtual PictureLoad FromLuma(std::span<const std::uint8_t> luma, std::uint32_t width, std::uint32_t height,
                               const IntakeChoices& choices) = 0;
  // The frames of choices.frames of any picture the intake knows, each as
  // Decode makes that frame alone. An intake without animations has none.
  virtual FramesLoad DecodeFrames(std::span<const std::uint8_t> bytes, const IntakeChoices& choices,
                                  std::uint64_t mostPixels);
};

// Where a source picture comes from, and what its text will be, which
// bounds how large a text its file may make.
struct SourceRequest {
  std::string path;                                // a file name
  std::optional<std::vector<std::uint8_t>> bytes;  // or its bytes, as standard input gives them
  IntakeChoices choices;
  std::string arrayName;
  DeclarationForm form;
};

// Standard input, texts and pictures for the intake are read whole; none
// that a tool like this meets comes near this.
inline constexpr std::uint64_t kMostBytesReadWhole = std::uint64_t{1} << 30;

// Pictures the intake takes in at most: 16384 x 16384.
inline constexpr std::uint64_t kMostIntakePixels = std::uint64_t{1} << 28;

// The source as the conversion reads it. Without intake choices only a
// one-bit BMP: a file by its name's extension, its rows read as they are
// needed, or the bytes as a bitmap. With them any picture `intake` knows; a
// one-bit BMP first goes through the strict reader and its limit on the
// text a file may make, and its two colours then through the threshold or
// dither as any other picture's. `intake` is asked only when needed; it may
// be null when the choices let in no other picture, or when no intake can
// be had (`intakeProblem` says why).
PictureLoad LoadSource(SourceRequest request, PictureIntake* intake, const std::string& intakeProblem = {});

// The frames of request.choices.frames, as LoadSource loads one frame: a
// GIF's from the intake, any other picture's one frame as LoadSource loads
// it (refused as it is when the frames start past it).
FramesLoad LoadSourceFrames(SourceRequest request, PictureIntake* intake, const std::string& intakeProblem = {});

}  // namespace strixel

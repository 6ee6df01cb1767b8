/*
 * Bridges the app's choices and pictures to an intake module found through FindIntake. Each call
 * looks the module up, turns IntakeChoices into the module's flat StrixelIntakeOptions, and calls
 * one of its functions with a fixed buffer for a problem message. A non-zero return means failure,
 * and the buffer's text becomes the problem. On success the module's buffers are copied into
 * vectors owned here and handed back through the module's release.
 */
#include "picture_intake.h"

#include <cstring>
#include <memory>

#include "bit_picture.h"
#include "intake_finder.h"
#include "memory.h"

namespace strixel {
namespace {

constexpr std::size_t kProblemBytes = 512;

// Absent choices become the values the module is given instead: threshold -1, and 0 for the fit
// sides and the frame. Crop and levels stay zero from the value-initialisation. mostPixels is not
// set here; Decode and DecodeFrames set it afterwards.
StrixelIntakeOptions OptionsOf(const IntakeChoices& choices) {
  StrixelIntakeOptions options{};
  options.threshold = choices.threshold.value_or(-1);
  options.autoThreshold = choices.autoThreshold ? 1 : 0;
  options.dither = static_cast<std::int32_t>(choices.dither);
  // 0xRRGGBB is split into its three bytes: 0xFF8000 gives 255, 128, 0.
  options.background[0] = static_cast<std::uint8_t>(choices.background >> 16);
  options.background[1] = static_cast<std::uint8_t>(choices.background >> 8);
  options.background[2] = static_cast<std::uint8_t>(choices.background);
  options.fitWidth = choices.fitWidth.value_or(0);
  options.fitHeight = choices.fitHeight.value_or(0);
  options.pad = choices.pad ? 1 : 0;
  options.frame = choices.frame.value_or(0);
  if (choices.crop) {
    options.cropLeft = choices.crop->left;
    options.cropTop = choices.crop->top;
    options.cropWidth = choices.crop->width;
    options.cropHeight = choices.crop->height;
  }
  options.trim = choices.trim ? 1 : 0;
  options.rotation = choices.rotation;
  options.flip = static_cast<std::int32_t>(choices.flip);
  if (choices.levels) {
    options.levelsBlack = choices.levels->first;
    options.levelsWhite = choices.levels->second;
  }
  options.gamma = choices.gamma;
  options.negate = choices.negate ? 1 : 0;
  return options;
}

// The module's rows in a picture of our own; the module frees its copy.
PictureLoad PictureFromModule(const StrixelIntakeFunctions& intake, const StrixelBitRows& rows) {
  BitPicture picture;
  picture.width = rows.width;
  picture.height = rows.height;
  // The size is worked out in 64 bits, and TryResize reports whether the buffer could be held
  // instead of throwing.
  const std::uint64_t size = picture.RowBytes() * rows.height;
  const bool held = TryResize(picture.rows, size);
  // A size of 0 copies nothing.
  if (held && size != 0) std::memcpy(picture.rows.data(), rows.rows, static_cast<std::size_t>(size));
  // Released on both paths, before the result is checked, so the module's rows are freed even when
  // no memory could be held here.
  intake.release(rows.rows);
  if (!held) return {std::nullopt, "no memory for the picture"};
  return {SourcePictureOf(std::move(picture)), {}};
}

// The module's frames as pictures of our own; the module frees its copies.
FramesLoad FramesFromModule(const StrixelIntakeFunctions& intake, StrixelFrames& frames) {
  // Every frame is converted even after a failure, so that each frame's rows reach the module's
  // release. Frames after a failure are dropped, and each new failure replaces the stored problem,
  // so the last failure's text is kept.
  FramesLoad load{std::vector<SourcePicture>{}, {}, {}};
  for (std::uint32_t at = 0; at < frames.count; ++at) {
    PictureLoad picture = PictureFromModule(intake, frames.pictures[at]);
    if (picture.picture && !load.problem.empty()) continue;
    if (!picture.picture) {
      load.problem = picture.problem;
      continue;
    }
    load.pictures->push_back(std::move(*picture.picture));
    load.delays.push_back(frames.delays[at]);
  }
  intake.release(frames.pictures);
  intake.release(frames.delays);
  // Any failure turns the whole result into no pictures, with the problem text set.
  if (!load.problem.empty()) load.pictures.reset();
  return load;
}

}  // namespace

// Only checks that the module can be found; `problem` is filled when it cannot.
bool ModuleIntake::Found(std::string& problem) { return FindIntake(problem) != nullptr; }

PictureLoad ModuleIntake::Decode(std::span<const std::uint8_t> bytes, const IntakeChoices& choices,
                                 std::uint64_t mostPixels) {
  std::string problem;
  const StrixelIntakeFunctions* intake = FindIntake(problem);
  if (intake == nullptr) return {std::nullopt, problem};
  StrixelIntakeOptions options = OptionsOf(choices);
  // Decode and DecodeFrames pass the caller's pixel limit; FromLuma leaves it at zero.
  options.mostPixels = mostPixels;
  char problemText[kProblemBytes] = {};
  StrixelBitRows rows{};
  if (intake->decode(bytes.data(), bytes.size(), &options, &rows, problemText, sizeof problemText) != 0)
    return {std::nullopt, problemText};
  return PictureFromModule(*intake, rows);
}

PictureLoad ModuleIntake::FromLuma(std::span<const std::uint8_t> luma, std::uint32_t width, std::uint32_t height,
                                   const IntakeChoices& choices) {
  std::string problem;
  const StrixelIntakeFunctions* intake = FindIntake(problem);
  if (intake == nullptr) return {std::nullopt, problem};
  const StrixelIntakeOptions options = OptionsOf(choices);
  char problemText[kProblemBytes] = {};
  StrixelBitRows rows{};
  if (intake->fromLuma(luma.data(), width, height, &options, &rows, problemText, sizeof problemText) != 0) {
    return {std::nullopt, problemText};
  }
  return PictureFromModule(*intake, rows);
}

FramesLoad ModuleIntake::DecodeFrames(std::span<const std::uint8_t> bytes, const IntakeChoices& choices,
                                      std::uint64_t mostPixels) {
  std::string problem;
  const StrixelIntakeFunctions* intake = FindIntake(problem);
  if (intake == nullptr) return {std::nullopt, {}, problem};
  StrixelIntakeOptions options = OptionsOf(choices);
  options.mostPixels = mostPixels;
  // Without --frames, the range sent is that of a default-constructed FramesChoice.
  const FramesChoice span = choices.frames.value_or(FramesChoice{});
  char problemText[kProblemBytes] = {};
  StrixelFrames frames{};
  if (intake->decodeFrames(bytes.data(), bytes.size(), &options, span.first, span.last, &frames, problemText,
                           sizeof problemText) != 0) {
    return {std::nullopt, {}, problemText};
  }
  return FramesFromModule(*intake, frames);
}

std::optional<std::vector<std::uint8_t>> EncodePng(const BitPicture& picture, std::string& problem) {
  const StrixelIntakeFunctions* intake = FindIntake(problem);
  if (intake == nullptr) return std::nullopt;
  // StrixelBitRows holds a non-const pointer, so the picture's rows are passed through a
  // const_cast.
  StrixelBitRows rows{picture.width, picture.height, const_cast<std::uint8_t*>(picture.rows.data())};
  StrixelBytes file{};
  char problemText[kProblemBytes] = {};
  if (intake->encodePng(&rows, &file, problemText, sizeof problemText) != 0) {
    problem = problemText;
    return std::nullopt;
  }
  // The encoded file is copied into a vector first, then the module's buffer is released.
  std::vector<std::uint8_t> bytes(file.data, file.data + file.size);
  intake->release(file.data);
  return bytes;
}

}  // namespace strixel

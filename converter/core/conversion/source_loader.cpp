#include "source_loader.h"

#include <algorithm>

#include "conversion.h"
#include "file_system.h"
#include "luma.h"
#include "memory.h"

namespace strixel {
namespace {

PictureLoad Failure(std::string problem) { return {std::nullopt, std::move(problem)}; }

// The strict reader's picture as grey, each pixel the luma of its colour.
std::optional<std::vector<std::uint8_t>> LumaOf(const SourcePicture& picture, std::string& problem) {
  const std::uint64_t pixels = std::uint64_t{picture.width} * picture.height;
  if (pixels > kMostIntakePixels) {
    problem = std::to_string(picture.width) + " x " + std::to_string(picture.height) +
              " pixels is more than the limit of " + std::to_string(kMostIntakePixels);
    return std::nullopt;
  }
  std::vector<std::uint8_t> luma;
  if (!TryResize(luma, pixels)) {
    problem = "no memory for the picture";
    return std::nullopt;
  }
  for (std::uint32_t y = 0; y < picture.height; ++y) {
    for (std::uint32_t x = 0; x < picture.width; ++x) {
      luma[std::size_t{y} * picture.width + x] = Luma(picture.PixelColour(x, y));
    }
  }
  return luma;
}

// A one-bit bitmap through the threshold or dither, as any other picture.
PictureLoad OneBitThroughIntake(const SourcePicture& strict, const SourceRequest& request, PictureIntake& intake) {
  // A bitmap has one frame, as every picture but a GIF.
  if (request.choices.frame.value_or(0) != 0) {
    return Failure("the BMP has 1 frame, so there is no frame " + std::to_string(*request.choices.frame));
  }
  if (auto tooLarge = TextTooLarge(strict, request.arrayName, request.form)) return Failure(*tooLarge);
  std::string problem;
  const auto luma = LumaOf(strict, problem);
  if (!luma) return Failure(problem);
  return intake.FromLuma(*luma, strict.width, strict.height, request.choices);
}

// A picture that the intake decoded keeps its file's size, so that the
// conversion bounds the text it makes as any file's. Its file may be
// compressed, so the bound is on the pixels that the file could hold
// uncompressed; a picture fitted to a size the user chose is bounded by
// that size alone.
PictureLoad WithFileSize(PictureLoad load, std::uint64_t fileSize, const IntakeChoices& choices) {
  if (!load.picture || choices.fitWidth) return load;
  load.picture->fileSize = fileSize;
  load.picture->compressedFile = true;
  return load;
}

// The most pixels that a compressed file of `fileSize` bytes may unpack to,
// worked out from the most text it may make (kMostTextBytesPerFileByte of
// each byte it could hold uncompressed): each byte of eight pixels makes at
// least four characters of text. Checked before the pixels are decoded, it
// keeps a small file from making the decoder allocate a huge picture; the
// text itself is checked when its size is known.
std::uint64_t MostPixelsOf(std::uint64_t fileSize) {
  const std::uint64_t mostText = kMostTextBytesPerFileByte * kMostExpansion * fileSize + kTextAllowance;
  return std::min(kMostIntakePixels, mostText * 2);
}

// A limit below the intake's own is the file's: the problem says so.
std::string WithFileLimit(std::string problem, std::uint64_t mostPixels, std::uint64_t fileSize) {
  const std::string limit = "more than the limit of " + std::to_string(mostPixels);
  if (mostPixels < kMostIntakePixels && problem.ends_with(limit)) {
    problem += " pixels that a file of " + std::to_string(fileSize) + " bytes may hold";
  }
  return problem;
}

PictureLoad LoadAnyPicture(std::vector<std::uint8_t> bytes, const SourceRequest& request, PictureIntake* intake,
                           const std::string& intakeProblem) {
  if (intake == nullptr) return Failure(intakeProblem);
  const PictureLoad strict = DecodePicture(PictureKind::Bitmap, std::span<const std::uint8_t>(bytes));
  if (strict.picture && strict.picture->oneBit) return OneBitThroughIntake(*strict.picture, request, *intake);
  const std::uint64_t mostPixels = request.choices.fitWidth ? kMostIntakePixels : MostPixelsOf(bytes.size());
  PictureLoad load = intake->Decode(bytes, request.choices, mostPixels);
  if (!load.picture) load.problem = WithFileLimit(std::move(load.problem), mostPixels, bytes.size());
  return WithFileSize(std::move(load), bytes.size(), request.choices);
}

bool IsGif(const std::vector<std::uint8_t>& bytes) {
  constexpr std::string_view kGifStart = "GIF8";
  return bytes.size() >= kGifStart.size() && std::equal(kGifStart.begin(), kGifStart.end(), bytes.begin());
}

}  // namespace

FramesLoad PictureIntake::DecodeFrames(std::span<const std::uint8_t>, const IntakeChoices&, std::uint64_t) {
  return {std::nullopt, {}, "this picture intake reads no frames"};
}

FramesLoad LoadSourceFrames(SourceRequest request, PictureIntake* intake, const std::string& intakeProblem) {
  const FramesChoice frames = request.choices.frames.value_or(FramesChoice{});
  if (request.choices.anyPicture && !request.bytes) {
    FileRead read = ReadWholeFile(request.path, kMostBytesReadWhole);
    if (!read.contents) return {std::nullopt, {}, read.problem};
    request.bytes = std::move(read.contents);
  }
  if (!request.bytes || !IsGif(*request.bytes)) {
    request.choices.frame = frames.last == kEveryFrame ? frames.first : frames.last;
    PictureLoad load = LoadSource(std::move(request), intake, intakeProblem);
    if (!load.picture) return {std::nullopt, {}, std::move(load.problem)};
    std::vector<SourcePicture> pictures;
    pictures.push_back(std::move(*load.picture));
    return {std::move(pictures), {0}, {}};
  }
  if (intake == nullptr) return {std::nullopt, {}, intakeProblem};
  const std::uint64_t mostPixels = request.choices.fitWidth ? kMostIntakePixels : MostPixelsOf(request.bytes->size());
  FramesLoad load = intake->DecodeFrames(*request.bytes, request.choices, mostPixels);
  if (!load.pictures) load.problem = WithFileLimit(std::move(load.problem), mostPixels, request.bytes->size());
  return load;
}

PictureLoad LoadSource(SourceRequest request, PictureIntake* intake, const std::string& intakeProblem) {
  if (!request.choices.anyPicture) {
    if (request.bytes) return DecodePicture(PictureKind::Bitmap, std::move(*request.bytes));
    return LoadPicture(request.path);
  }
  if (!request.bytes) {
    FileRead read = ReadWholeFile(request.path, kMostBytesReadWhole);
    if (!read.contents) return Failure(read.problem);
    request.bytes = std::move(read.contents);
  }
  std::vector<std::uint8_t> bytes = std::move(*request.bytes);
  return LoadAnyPicture(std::move(bytes), request, intake, intakeProblem);
}

}  // namespace strixel

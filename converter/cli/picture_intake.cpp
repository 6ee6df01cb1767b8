#include "picture_intake.h"

#include <algorithm>

#include "bit_picture.h"
#include "intake.h"
#include "memory.h"

namespace strixel {
namespace {

intake::IntakeOptions OptionsOf(const IntakeChoices& choices) {
  intake::IntakeOptions options;
  options.threshold = choices.threshold;
  options.autoThreshold = choices.autoThreshold;
  switch (choices.dither) {
    case DitherChoice::None: options.dither = intake::Dither::None; break;
    case DitherChoice::FloydSteinberg: options.dither = intake::Dither::FloydSteinberg; break;
    case DitherChoice::Atkinson: options.dither = intake::Dither::Atkinson; break;
    case DitherChoice::Bayer4: options.dither = intake::Dither::Bayer4; break;
    case DitherChoice::Bayer8: options.dither = intake::Dither::Bayer8; break;
  }
  options.background = {static_cast<std::uint8_t>(choices.background >> 16),
                        static_cast<std::uint8_t>(choices.background >> 8),
                        static_cast<std::uint8_t>(choices.background)};
  if (choices.fitWidth && choices.fitHeight) options.fit = intake::Size{*choices.fitWidth, *choices.fitHeight};
  options.pad = choices.pad;
  options.frame = choices.frame;
  return options;
}

// The strict reader's picture as grey: its black pixels 0, all others 255.
intake::LumaResult LumaOf(const SourcePicture& picture, const intake::IntakeOptions& options) {
  const std::uint64_t pixels = std::uint64_t{picture.width} * picture.height;
  if (pixels > options.mostPixels) {
    return {std::nullopt, intake::IntakeFailure::TooLarge,
            std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                " pixels is more than the limit of " + std::to_string(options.mostPixels)};
  }
  intake::LumaImage luma;
  luma.width = picture.width;
  luma.height = picture.height;
  if (!TryResize(luma.luma, pixels))
    return {std::nullopt, intake::IntakeFailure::NoMemory, "no memory for the picture"};
  for (std::uint32_t y = 0; y < picture.height; ++y) {
    for (std::uint32_t x = 0; x < picture.width; ++x) {
      luma.luma[std::size_t{y} * picture.width + x] = picture.PixelColour(x, y) == SourcePicture::kBlack ? 0 : 255;
    }
  }
  return {std::move(luma), {}, {}};
}

BitPicture BitPictureOf(intake::OneBitImage image) {
  BitPicture picture;
  picture.width = image.width;
  picture.height = image.height;
  if (image.stride == picture.RowBytes()) {
    picture.rows = std::move(image.rows);
    return picture;
  }
  picture.rows.resize(static_cast<std::size_t>(picture.RowBytes() * image.height));
  for (std::uint32_t y = 0; y < image.height; ++y) {
    std::copy_n(image.rows.begin() + static_cast<std::ptrdiff_t>(y * image.stride),
                static_cast<std::ptrdiff_t>(picture.RowBytes()),
                picture.rows.begin() + static_cast<std::ptrdiff_t>(y * picture.RowBytes()));
  }
  return picture;
}

}  // namespace

PictureLoad LoadThroughIntake(std::vector<std::uint8_t> bytes, const IntakeChoices& choices) {
  const intake::IntakeOptions options = OptionsOf(choices);
  const PictureLoad strict = DecodePicture(PictureKind::Bitmap, std::span<const std::uint8_t>(bytes));
  intake::OneBitResult result;
  if (strict.picture && strict.picture->oneBit) {
    intake::LumaResult luma = LumaOf(*strict.picture, options);
    if (!luma.image) return {std::nullopt, luma.problem};
    result = intake::ToOneBit(std::move(*luma.image), options);
  } else {
    result = intake::RunIntake(bytes, options);
  }
  if (!result.image) return {std::nullopt, result.problem};
  return {SourcePictureOf(BitPictureOf(std::move(*result.image))), {}};
}

}  // namespace strixel

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bit_picture.h"
#include "source_loader.h"

namespace strixel {

// The intake module, found and loaded only when a picture needs it.
class ModuleIntake : public PictureIntake {
 public:
  PictureLoad Decode(std::span<const std::uint8_t> bytes, const IntakeChoices& choices,
                     std::uint64_t mostPixels) override;
  PictureLoad FromLuma(std::span<const std::uint8_t> luma, std::uint32_t width, std::uint32_t height,
                       const IntakeChoices& choices) override;
  FramesLoad DecodeFrames(std::span<const std::uint8_t> bytes, const IntakeChoices& choices,
                          std::uint64_t mostPixels) override;
  // Whether the module can be had; `problem` says why not.
  bool Found(std::string& problem);
};

// A one-bit greyscale PNG file of the picture, black as 0, made by the
// intake's PNG library; nothing, and why in `problem`, when it cannot be.
std::optional<std::vector<std::uint8_t>> EncodePng(const BitPicture& picture, std::string& problem);

}  // namespace strixel

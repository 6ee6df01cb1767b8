#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bit_picture.h"
#include "cli_options.h"
#include "picture_loader.h"

namespace strixel {

// Any picture the intake knows, turned into the one-bit picture that the
// conversion handles; a one-bit BMP first goes through the converter's own
// reader, so that its pixels mean what they mean without intake.
PictureLoad LoadThroughIntake(std::vector<std::uint8_t> bytes, const IntakeChoices& choices);

// A one-bit greyscale PNG file of the picture, black as 0, made by the
// intake's PNG library; nothing, and why in `problem`, when it cannot be.
std::optional<std::vector<std::uint8_t>> EncodePng(const BitPicture& picture, std::string& problem);

}  // namespace strixel

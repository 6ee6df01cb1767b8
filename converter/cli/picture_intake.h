#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bit_picture.h"
#include "cli_options.h"
#include "declaration_layout.h"
#include "picture_loader.h"

namespace strixel {

// Any picture the intake knows, turned into the one-bit picture that the
// conversion handles. A one-bit BMP first goes through the converter's own
// reader, with its limit on the text that a file may make, and its two
// colours then go through the threshold or dither as any other picture's.
PictureLoad LoadThroughIntake(std::vector<std::uint8_t> bytes, const IntakeChoices& choices,
                              const std::string& arrayName, const DeclarationForm& form);

// A one-bit greyscale PNG file of the picture, black as 0, made by the
// intake's PNG library; nothing, and why in `problem`, when it cannot be.
std::optional<std::vector<std::uint8_t>> EncodePng(const BitPicture& picture, std::string& problem);

}  // namespace strixel

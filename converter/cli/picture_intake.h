#pragma once

#include <cstdint>
#include <vector>

#include "cli_options.h"
#include "picture_loader.h"

namespace strixel {

// Any picture the intake knows, turned into the one-bit picture that the
// conversion handles; a one-bit BMP first goes through the converter's own
// reader, so that its pixels mean what they mean without intake.
PictureLoad LoadThroughIntake(std::vector<std::uint8_t> bytes, const IntakeChoices& choices);

}  // namespace strixel

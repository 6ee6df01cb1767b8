#pragma once

#include <cstdint>
#include <span>

#include "intake.h"

namespace strixel::intake {

// One decoder for each format, each given bytes that RecogniseFormat has
// already told apart.
LumaResult DecodePng(std::span<const std::uint8_t> bytes, const IntakeOptions& options);
LumaResult DecodeGif(std::span<const std::uint8_t> bytes, const IntakeOptions& options);
LumaResult DecodeJpeg(std::span<const std::uint8_t> bytes, const IntakeOptions& options);
LumaResult DecodePnm(std::span<const std::uint8_t> bytes, const IntakeOptions& options);
LumaResult DecodeBmp(std::span<const std::uint8_t> bytes, const IntakeOptions& options);

}  // namespace strixel::intake

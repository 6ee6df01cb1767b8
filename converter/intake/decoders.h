#pragma once

#include <cstdint>
#include <functional>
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

// Given each frame of a GIF's span as DecodeGif composes it, with its delay
// in centiseconds; a problem it returns stops the decoding with that problem.
using ShownFrame = std::function<LumaResult(LumaImage frame, std::uint32_t delay)>;
LumaResult DecodeGifFrames(std::span<const std::uint8_t> bytes, const IntakeOptions& options, FrameSpan span,
                           const ShownFrame& shown);

}  // namespace strixel::intake

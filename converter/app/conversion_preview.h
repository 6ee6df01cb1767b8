#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bit_picture.h"
#include "job.h"
#include "progress.h"

// What a conversion job would make, made in memory and nothing written: the
// workbench window shows it before the user converts.
namespace strixel {

// Texts longer than this are counted but not kept.
inline constexpr std::uint64_t kMostPreviewTextBytes = std::uint64_t{1} << 20;

struct ConversionPreview {
  // The display's pixels: black where the display lights a pixel, which is
  // where the bytes hold a 1. Nothing when the picture cannot be converted.
  std::optional<BitPicture> lit;
  // Frames or tiles (--frames, --tiles): every picture of the array, the
  // first of them also in `lit`, and the frames' delays in centiseconds.
  std::vector<BitPicture> pictures;
  std::vector<std::uint32_t> delays;
  std::string text;  // the declaration as it would be written, when no longer than the most kept
  std::uint64_t textBytes = 0;
  bool textKept = false;
  // Everything the command line would print on standard error on the way:
  // warnings, and the failure that stops the conversion.
  std::string messages;
};

// `job` is a conversion's; a problem with its choices or files comes back
// in `messages`, as the command line shows it.
ConversionPreview PreviewConversion(const Job& job, std::uint64_t mostTextBytes,
                                    ConversionProgress* progress = nullptr);

// The preview of settings that make no job: only the problem, as the
// command line shows it.
ConversionPreview PreviewRefusal(const std::string& problem);

}  // namespace strixel

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "picture_kind.h"
#include "source_picture.h"

namespace strixel {

// A picture, or why it could not be loaded ("the colour table runs past the
// end of the file").
struct PictureLoad {
  std::optional<SourcePicture> picture;
  std::string problem;
};

PictureLoad DecodePicture(PictureKind kind, LargeBuffer bytes);
PictureLoad DecodePicture(PictureKind kind, std::span<const std::uint8_t> bytes);

// Chooses the kind by the file name's extension, opens the file and decodes it.
PictureLoad LoadPicture(const std::string& path);

}  // namespace strixel

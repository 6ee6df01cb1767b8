#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "source_picture.h"

namespace strixel {

enum class PictureKind { Bitmap, Icon, Metafile, EnhancedMetafile };

// The kind named by the extension of the file-name part of a path; the
// contents are never looked at to choose it.
std::optional<PictureKind> PictureKindFromFileName(std::string_view path);

// Nothing when the bytes are not a valid picture of that kind.
std::optional<SourcePicture> DecodePicture(PictureKind kind, LargeBuffer bytes);
std::optional<SourcePicture> DecodePicture(PictureKind kind, std::span<const std::uint8_t> bytes);

// Nothing when the file cannot be opened or is not a valid picture.
std::optional<SourcePicture> LoadPicture(const std::string& path);

}  // namespace strixel

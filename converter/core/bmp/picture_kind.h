#pragma once

#include <optional>
#include <string_view>

namespace strixel {

enum class PictureKind { Bitmap, Icon, Metafile, EnhancedMetafile };

// The kind named by the extension of the file-name part of a path; the
// contents are never looked at to choose it.
std::optional<PictureKind> PictureKindFromFileName(std::string_view path);

}  // namespace strixel

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace strixel {

enum class PictureKind { Bitmap, Icon, Metafile, EnhancedMetafile };

// The kinds of picture file the converter knows by name, in the order the
// open dialog lists them: the one table that the loader, its messages and
// the window's file filter are made from.
struct PictureKindName {
  PictureKind kind;
  std::string_view extension;  // without the dot, lower case
  std::string_view what;       // as a message names one: "an icon"
  std::string_view listName;   // as the open dialog lists them
};

inline constexpr PictureKindName kPictureKinds[] = {
    {PictureKind::Bitmap, "bmp", "a bitmap", "Bitmaps"},
    {PictureKind::Icon, "ico", "an icon", "Icons"},
    {PictureKind::EnhancedMetafile, "emf", "an enhanced metafile", "Enhanced Metafiles"},
    {PictureKind::Metafile, "wmf", "a metafile", "Metafiles"},
};

const PictureKindName& NameOf(PictureKind kind);

// The kind named by the extension of the file-name part of a path; the
// contents are never looked at to choose it.
std::optional<PictureKind> PictureKindFromFileName(std::string_view path);

// The open dialog's filter: "All|*.bmp;*.ico;...|Bitmaps|*.bmp|...".
std::string PictureFileFilter();

}  // namespace strixel

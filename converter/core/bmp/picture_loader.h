#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "picture_kind.h"
#include "source_picture.h"

namespace strixel {

// A picture, or why it could not be loaded ("the colour table runs past the
// end of the file").
struct PictureLoad {
  std::optional<SourcePicture> picture;
  std::string problem;
};

// Decodes a picture whose bytes are all in memory. The picture's rows borrow
// the bytes of a span, which must outlive it, and own those of a vector.
PictureLoad DecodePicture(PictureKind kind, std::span<const std::uint8_t> bytes);
PictureLoad DecodePicture(PictureKind kind, std::vector<std::uint8_t> bytes);

// Why a file was not read: its name names no kind of picture. Its order is
// not the table's, as users have always read it; a test holds it to the
// table's extensions.
inline constexpr std::string_view kNotAPictureName = "the name does not end in .bmp, .ico, .wmf or .emf";

// Chooses the kind by the file name's extension, opens the file and decodes
// its headers; the rows are read from the file as the conversion needs them,
// and other writers are kept out until the picture is released.
PictureLoad LoadPicture(const std::string& path);

}  // namespace strixel

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "declaration_writer.h"

namespace strixel {

// The declaration of the picture's bytes run-length coded: the layout's
// head and tail around the coded bytes, kCodedBytesPerLine a line. The
// coded bytes are fewer than the text bound allows the plain ones, so the
// text is made whole and written at once.
WriteResult WriteCodedDeclaration(const SourcePicture& picture, std::string_view arrayName, const DeclarationForm& form,
                                  TextSink& sink);

// How many bytes the picture has in the form, and how many they code to.
struct CodedSizes {
  std::uint64_t plain = 0;
  std::uint64_t coded = 0;
};
std::optional<CodedSizes> CodedSizesOf(const SourcePicture& picture, const ByteForm& form);

}  // namespace strixel

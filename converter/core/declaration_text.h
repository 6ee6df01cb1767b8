#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "large_buffer.h"
#include "source_picture.h"

namespace strixel {

enum class ArrayForm { Linear, TwoDimensional };

class ConversionProgress;

// "[]", or "[bands][width]" for the two-dimensional form.
std::string DeclarationSuffix(ArrayForm form, std::uint64_t bands, std::uint64_t width);

// Bytes of the whole text with its final CR LF, before any is built.
std::uint64_t DeclarationSize(std::string_view arrayName, ArrayForm form, std::uint32_t width, std::uint32_t height);

enum class BuildResult { Built, NoMemory, Cancelled };

// Fills `text` with the declaration and its final CR LF. The height must be a
// multiple of 8.
BuildResult BuildDeclaration(const SourcePicture& picture, std::string_view arrayName, ArrayForm form,
                             LargeBuffer& text, ConversionProgress* progress = nullptr);

}  // namespace strixel

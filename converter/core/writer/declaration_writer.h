#pragma once

#include <cstddef>
#include <string_view>

#include "declaration_layout.h"
#include "source_picture.h"
#include "text_sink.h"

namespace strixel {

class ConversionProgress;

enum class WriteResult { Written, SinkFailed, Cancelled, SourceUnreadable, NoMemory };

// Writes the declaration in pieces of bounded size, the last one ending in
// the final line end. Columns layouts need a height that is a multiple of 8.
WriteResult WriteDeclaration(const SourcePicture& picture, std::string_view arrayName, const DeclarationForm& form,
                             TextSink& sink, ConversionProgress* progress = nullptr);

// The same in pieces of about `pieceBytes` bytes. A sink that takes pieces
// anywhere (TextSink::WritesAt) gets them from two threads, each making and
// writing half of them, where the machine has two processors; any other is
// written in order on this thread.
WriteResult WriteDeclaration(const SourcePicture& picture, std::string_view arrayName, const DeclarationForm& form,
                             TextSink& sink, ConversionProgress* progress, std::size_t pieceBytes);

}  // namespace strixel

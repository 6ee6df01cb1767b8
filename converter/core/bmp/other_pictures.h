#pragma once

#include "byte_reader.h"

namespace strixel {

// Icons and metafiles only need to be told apart from garbage: a real one
// stands for an empty bitmap, which is never a one-bit one. Each test looks
// at the headers only.
bool IsIcon(const ByteReader& reader);
bool IsMetafile(const ByteReader& reader);
bool IsEnhancedMetafile(const ByteReader& reader);

}  // namespace strixel

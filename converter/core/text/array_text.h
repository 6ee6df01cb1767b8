#pragma once

#include "c_arrays.h"

// The reader of array texts is shared with the glyph editor, whose font
// tables are the same brace lists; the converter knows it by these names.
namespace strixel {

using ctext::ArrayText;
using ctext::ReadSourceText;
using ctext::SourceText;
using ctext::SourceTextRead;
using ctext::TextPosition;
using ctext::TextProblem;

}  // namespace strixel

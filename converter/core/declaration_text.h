#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "byte_form.h"
#include "source_picture.h"
#include "text_sink.h"

namespace strixel {

enum class ArrayForm { Linear, TwoDimensional };

class ConversionProgress;

// Everything about the declaration that is not a pixel. The defaults give
// the plain declaration: "static const char NAME [] = { ... };" with CR LF.
struct DeclarationForm {
  ArrayForm array = ArrayForm::Linear;
  ByteForm bytes;
  std::string type = "char";
  std::string attribute;   // after the brackets, such as PROGMEM
  bool sizes = false;      // NAME_WIDTH and NAME_HEIGHT defines and a compile-time size check
  bool lineFeeds = false;  // LF line ends in place of CR LF

  bool operator==(const DeclarationForm&) const = default;
};

// The fixed pieces of one declaration's text and its size, worked out
// before any of it is written.
class DeclarationLayout {
 public:
  DeclarationLayout(std::string_view arrayName, const DeclarationForm& form, std::uint32_t width, std::uint32_t height);

  const std::string& Head() const { return head_; }
  const std::string& Tail() const { return tail_; }
  std::string_view UnitSeparator() const { return unitSeparator_; }
  bool Braced() const { return braced_; }
  const UnitShape& Shape() const { return shape_; }

  // The text of one unit, without the separator before it.
  std::uint64_t UnitSize() const;
  // What the pixels make: the text less its head and tail.
  std::uint64_t BodySize() const;
  std::uint64_t Size() const { return head_.size() + BodySize() + tail_.size(); }

 private:
  std::string head_;
  std::string tail_;
  std::string unitSeparator_;
  bool braced_ = false;
  UnitShape shape_;
};

// "[]", or "[units][bytes per unit]" for the two-dimensional form.
std::string DeclarationSuffix(ArrayForm form, const UnitShape& shape);

enum class WriteResult { Written, SinkFailed, Cancelled, SourceUnreadable, NoMemory };

// Writes the declaration in pieces of bounded size, the last one ending in
// the final line end. Columns layouts need a height that is a multiple of 8.
WriteResult WriteDeclaration(const SourcePicture& picture, std::string_view arrayName, const DeclarationForm& form,
                             TextSink& sink, ConversionProgress* progress = nullptr);

// The same in pieces of about `pieceBytes` bytes. A sink that takes pieces
// anywhere (TextSink::WritesAt) gets them from two threads, each making and
// writing half of them, where the machine has two processors.
WriteResult WriteDeclaration(const SourcePicture& picture, std::string_view arrayName, const DeclarationForm& form,
                             TextSink& sink, ConversionProgress* progress, std::size_t pieceBytes);

}  // namespace strixel

/*
 * Writes a declaration whose body is the run-length code of the picture's bytes rather than the
 * bytes themselves. BytesOf yields the plain bytes in the form, and RleEncode codes them.
 * CodedText sets the coded bytes as hex between the layout's head and tail, putting the unit
 * separator before every kCodedBytesPerLine-th byte. Memory failures become NoMemory or no sizes.
 */
#include "coded_writer.h"

#include <new>

#include "column_bytes.h"
#include "rle.h"

namespace strixel {
namespace {

std::string CodedText(const DeclarationLayout& layout, const std::vector<std::uint8_t>& coded) {
  std::string text = layout.Head();
  text.reserve(text.size() + coded.size() * kListedByteLength * 2 + layout.Tail().size());
  for (std::size_t at = 0; at < coded.size(); ++at) {
    if (at != 0) text += at % kCodedBytesPerLine == 0 ? layout.UnitSeparator() : std::string_view(",");
    text += FormatHexByte(coded[at]);
  }
  return text + layout.Tail();
}

}  // namespace

WriteResult WriteCodedDeclaration(const SourcePicture& picture, std::string_view arrayName, const DeclarationForm& form,
                                  TextSink& sink) {
  const auto plain = BytesOf(picture, form.bytes);
  // A missing result counts as an unreadable source only when the rows report a problem; otherwise
  // it counts as lack of memory.
  if (!plain)
    return picture.rows && !picture.rows->Problem().empty() ? WriteResult::SourceUnreadable : WriteResult::NoMemory;
  try {
    const std::string text =
        CodedText(DeclarationLayout(arrayName, form, picture.width, picture.height), RleEncode(*plain));
    return sink.Write(text.data(), text.size()) ? WriteResult::Written : WriteResult::SinkFailed;
  } catch (const std::bad_alloc&) {
    return WriteResult::NoMemory;
  }
}

std::optional<CodedSizes> CodedSizesOf(const SourcePicture& picture, const ByteForm& form) {
  const auto plain = BytesOf(picture, form);
  if (!plain) return std::nullopt;
  try {
    return CodedSizes{plain->size(), RleEncode(*plain).size()};
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace strixel

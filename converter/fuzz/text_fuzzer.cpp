// Any text, read for C arrays; the first array's values turned into a
// picture in the form that the first byte chooses and written back: never a
// crash, and for the column forms always the same values again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "array_text.h"
#include "declaration_writer.h"
#include "unpack_bytes.h"

namespace {

// Counts the bytes of the text written back; the values are compared
// through a second read.
class ValueSink : public strixel::TextSink {
 public:
  bool Write(const char* data, std::size_t size) override {
    text.append(data, size);
    return true;
  }
  std::string text;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  strixel::ByteForm form;
  form.layout = data[0] & 1 ? strixel::ByteLayout::Rows : strixel::ByteLayout::Columns;
  form.columnOrder = (data[0] & 2) != 0 && form.layout == strixel::ByteLayout::Columns;
  form.msbFirst = (data[0] & 4) != 0;
  form.invert = (data[0] & 8) != 0;
  const std::uint32_t width = 1u + (data[0] >> 4);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const strixel::SourceTextRead read = strixel::ReadSourceText(text);
  if (!read.text) return 0;
  if (read.text->arrays.empty()) std::abort();
  const auto& values = read.text->arrays.front().values;
  strixel::UnpackedPicture unpacked = strixel::UnpackBytes(values, form, width);
  // A picture without bytes makes units without bytes, a text that is no C;
  // row bytes may hold padding bits that no pixel gives back.
  if (!unpacked.picture || values.empty() || form.layout == strixel::ByteLayout::Rows) return 0;
  const strixel::SourcePicture picture = strixel::SourcePictureOf(std::move(*unpacked.picture));
  strixel::DeclarationForm declaration;
  declaration.bytes = form;
  ValueSink sink;
  if (strixel::WriteDeclaration(picture, "x", declaration, sink) != strixel::WriteResult::Written) std::abort();
  const strixel::SourceTextRead again = strixel::ReadSourceText(sink.text);
  if (!again.text || again.text->arrays.front().values != values) std::abort();
  return 0;
}

// Any bytes, decoded in memory as each kind of picture and, when they make a
// one-bit bitmap that may be converted, written as a declaration in the form
// that the first byte chooses: never a crash, a read out of bounds, a large
// allocation or a text of another length than the one worked out for it.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "conversion.h"
#include "declaration_writer.h"
#include "picture_loader.h"

namespace {

// Counts what it is given; the fuzzer wants speed, not the text.
class CountingSink : public strixel::TextSink {
 public:
  bool Write(const char*, std::size_t size) override {
    count += size;
    return true;
  }
  std::uint64_t count = 0;
};

strixel::DeclarationForm FormOf(std::uint8_t choice) {
  strixel::DeclarationForm form;
  form.array = choice & 1 ? strixel::ArrayForm::TwoDimensional : strixel::ArrayForm::Linear;
  form.bytes.layout = choice & 2 ? strixel::ByteLayout::Rows : strixel::ByteLayout::Columns;
  form.bytes.columnOrder = (choice & 4) != 0 && form.bytes.layout == strixel::ByteLayout::Columns;
  form.bytes.msbFirst = (choice & 8) != 0;
  form.bytes.invert = (choice & 16) != 0;
  form.sizes = (choice & 32) != 0;
  form.lineFeeds = (choice & 64) != 0;
  if (choice & 128) form.type = "uint8_t";
  return form;
}

constexpr strixel::PictureKind kKinds[] = {strixel::PictureKind::Bitmap, strixel::PictureKind::Icon,
                                           strixel::PictureKind::Metafile, strixel::PictureKind::EnhancedMetafile};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const strixel::DeclarationForm form = FormOf(data[0]);
  const strixel::PictureKind kind = kKinds[data[1] % std::size(kKinds)];
  const std::span<const std::uint8_t> bytes(data + 2, size - 2);
  const strixel::PictureLoad load = strixel::DecodePicture(kind, bytes);
  if (strixel::CheckConvertible(load, "x", form).result != strixel::ConversionResult::Converted) return 0;
  const strixel::SourcePicture& picture = *load.picture;
  CountingSink sink;
  if (strixel::WriteDeclaration(picture, "x", form, sink) != strixel::WriteResult::Written) std::abort();
  if (sink.count != strixel::DeclarationLayout("x", form, picture.width, picture.height).Size()) std::abort();
  return 0;
}

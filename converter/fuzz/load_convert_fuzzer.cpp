// Any bytes, loaded as each kind of picture and converted when they load as
// a one-bit bitmap: never a crash, a read out of bounds or a large allocation.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "column_bytes.h"
#include "declaration_text.h"
#include "picture_loader.h"

namespace {
// A valid file of a few bytes can describe a text of gigabytes (a picture
// zero pixels wide and two billion high); such texts are not built here.
constexpr std::uint64_t kMostTextBytes = std::uint64_t{1} << 20;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  for (const auto kind : {strixel::PictureKind::Bitmap, strixel::PictureKind::Icon, strixel::PictureKind::Metafile,
                          strixel::PictureKind::EnhancedMetafile}) {
    const auto load = strixel::DecodePicture(kind, bytes);
    const auto& picture = load.picture;
    if (!picture || !picture->oneBit || picture->height % strixel::kRowsPerBand != 0) continue;
    for (const auto form : {strixel::ArrayForm::Linear, strixel::ArrayForm::TwoDimensional}) {
      const std::uint64_t expected = strixel::DeclarationSize("x", form, picture->width, picture->height);
      if (expected > kMostTextBytes) continue;
      strixel::LargeBuffer text;
      const auto built = strixel::BuildDeclaration(*picture, "x", form, text);
      if (built != strixel::BuildResult::Built || text.Size() != expected) std::abort();
    }
  }
  return 0;
}

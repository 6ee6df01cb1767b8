/*
 * Wraps a one-bit picture held in memory as a conversion source. Its rows move into a MemoryRows
 * that owns them, stored top first with no offset, where index 0 is white and 1 is black.
 */
#include "bit_picture.h"

#include <memory>

namespace strixel {

SourcePicture SourcePictureOf(BitPicture bits) {
  SourcePicture picture;
  picture.oneBit = true;
  picture.width = bits.width;
  picture.height = bits.height;
  RowLayout layout;
  layout.width = bits.width;
  layout.height = bits.height;
  layout.stride = bits.RowBytes();
  layout.topDown = true;
  picture.rows = std::make_unique<MemoryRows>(layout, std::move(bits.rows));
  picture.colours = {SourcePicture::kWhite, SourcePicture::kBlack};
  return picture;
}

}  // namespace strixel

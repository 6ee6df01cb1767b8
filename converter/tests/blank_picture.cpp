/*
 * Writes an 8 x 8 one-bit bitmap whose header claims the given size, then resizes the file to that
 * size's rows. The 4 * 8 taken off is the small drawing's own pixels (stride 4, 8 rows), and the
 * bytes added are zeros, palette index 0. The stride rounds each row up to 32 bits: width 33 takes
 * 8 bytes.
 */
#include "blank_picture.h"

#include <filesystem>
#include <vector>

#include "bmp_builder.h"

namespace strixel::testing {

std::string WriteBlankPicture(const TempFolder& folder, const std::string& name, std::uint32_t width,
                              std::uint32_t height) {
  BmpFields fields;
  fields.widthOverride = width;
  fields.heightOverride = height;
  const std::vector<std::uint8_t> header = MakeBmp(BlankDrawing(8, 8), fields);
  const std::string path = folder.Write(name, header);
  const std::uint64_t stride = (std::uint64_t{width} + 31) / 32 * 4;
  std::filesystem::resize_file(path, header.size() - 4 * 8 + stride * height);
  return path;
}

}  // namespace strixel::testing

#include "png_file.h"

namespace strixel {

std::optional<std::vector<std::uint8_t>> EncodePng(const BitPicture&, std::string& problem) {
  problem = "PNG files cannot be written yet";
  return std::nullopt;
}

}  // namespace strixel

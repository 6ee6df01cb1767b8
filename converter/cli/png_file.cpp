/*
 * Encodes a BitPicture as a one-bit greyscale PNG in memory with libspng. An encoder context is
 * held by a unique_ptr, the header is set, and the inverted rows are encoded. The library's buffer
 * is then copied into a vector and freed.
 */
#include "png_file.h"

#include <spng.h>

#include <cstdlib>
#include <memory>

namespace strixel {
namespace {

constexpr std::uint8_t kOneBit = 1;

struct ContextDeleter {
  void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodePng(const BitPicture& picture, std::string& problem) {
  // The deleter frees the context on every return below.
  const std::unique_ptr<spng_ctx, ContextDeleter> context(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!context) {
    problem = "no memory for the PNG file";
    return std::nullopt;
  }
  // The PNG is built in memory instead of being written to a file.
  spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr header{};
  header.width = picture.width;
  header.height = picture.height;
  header.bit_depth = kOneBit;
  header.color_type = SPNG_COLOR_TYPE_GRAYSCALE;
  // In a one-bit grey PNG, 0 is black: the rows turned over.
  std::vector<std::uint8_t> grey(picture.rows.size());
  // Each byte is inverted, so a lit pixel's 1 becomes 0, black in the PNG.
  for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<std::uint8_t>(~picture.rows[i]);
  int error = spng_set_ihdr(context.get(), &header);
  if (error == 0) {
    error = spng_encode_image(context.get(), grey.data(), grey.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
  }
  std::size_t size = 0;
  // The buffer is asked for only after a clean encode, so `error` keeps the first failing step's
  // code for the message.
  void* buffer = error == 0 ? spng_get_png_buffer(context.get(), &size, &error) : nullptr;
  if (buffer == nullptr) {
    problem = std::string("the PNG library refused the picture (") + spng_strerror(error) + ")";
    return std::nullopt;
  }
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  std::vector<std::uint8_t> file(bytes, bytes + size);
  // libspng leaves the buffer it returns to the caller to free with free().
  std::free(buffer);
  return file;
}

}  // namespace strixel

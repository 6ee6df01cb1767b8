// JPEG through libjpeg, one scanline at a time. The library reports errors
// by calling a function that must not return, so ours jumps back out with
// longjmp: the frames it jumps over hold plain data only, and everything
// with a destructor lives in the caller, outside the jump.
// jpeglib.h uses size_t and FILE without including their headers.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <csetjmp>

#include "decoders.h"
#include "luma.h"
#include "luma_plane.h"

namespace strixel::intake {
namespace {

constexpr int kGreyComponents = 1;
constexpr int kColourComponents = 3;
constexpr int kInkComponents = 4;

enum class Stage { Header, ImageData };

// The error manager comes first, so that the library's pointer to it is
// also a pointer to the whole.
struct ErrorTrap {
  jpeg_error_mgr manager{};
  std::jmp_buf jump{};
  Stage stage = Stage::Header;
  char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void JumpOut(j_common_ptr info) {
  auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
  trap->manager.format_message(info, trap->message);
  std::longjmp(trap->jump, 1);
}

// Warnings are tolerated, as viewers tolerate them, except the one that says
// the data ran out: the library would go on to make up grey rows.
void OnMessage(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) JumpOut(info);
}

// Receives the picture from the decoding loop; never throws.
class LumaSink {
 public:
  explicit LumaSink(const IntakeOptions& options) : options_(options) {}

  bool Begin(std::uint32_t width, std::uint32_t height, int components, bool adobeInks) {
    result_ = NewLumaPlane(width, height, 255, options_.mostPixels);
    components_ = components;
    adobeInks_ = adobeInks;
    return result_.image.has_value();
  }

  void Row(const JSAMPLE* samples, std::uint32_t y) {
    LumaImage& image = *result_.image;
    std::uint8_t* row = image.luma.data() + std::size_t{y} * image.width;
    if (components_ == kGreyComponents) {
      std::copy_n(samples, image.width, row);
    } else if (components_ == kColourComponents) {
      for (std::uint32_t x = 0; x < image.width; ++x, samples += kColourComponents) {
        row[x] = Luma(samples[0], samples[1], samples[2]);
      }
    } else {
      for (std::uint32_t x = 0; x < image.width; ++x, samples += kInkComponents) row[x] = InkLuma(samples);
    }
  }

  LumaResult& Result() { return result_; }

 private:
  // Adobe's files store each ink inverted (255 is no ink); files without
  // the Adobe marker store the amount of ink.
  std::uint8_t InkLuma(const JSAMPLE* inks) const {
    const auto light = [this](std::uint32_t ink) { return adobeInks_ ? ink : 255 - ink; };
    const std::uint32_t key = light(inks[3]);
    const auto channel = [&](std::uint32_t ink) { return (light(ink) * key + 127) / 255; };
    return Luma(channel(inks[0]), channel(inks[1]), channel(inks[2]));
  }

  const IntakeOptions& options_;
  LumaResult result_;
  int components_ = 0;
  bool adobeInks_ = false;
};

J_COLOR_SPACE OutputSpace(J_COLOR_SPACE stored) {
  if (stored == JCS_GRAYSCALE) return JCS_GRAYSCALE;
  if (stored == JCS_CMYK || stored == JCS_YCCK) return JCS_CMYK;
  return JCS_RGB;
}

// Only plain data lives in this frame and none is changed between setjmp
// and a jump back to it. False when the library failed (the trap says why);
// true otherwise, the sink holding the picture or the reason it has none.
bool DecodeScanlines(std::span<const std::uint8_t> bytes, LumaSink& sink, ErrorTrap& trap) {
  jpeg_decompress_struct info{};
  info.err = jpeg_std_error(&trap.manager);
  trap.manager.error_exit = JumpOut;
  trap.manager.emit_message = OnMessage;
  if (setjmp(trap.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = OutputSpace(info.jpeg_color_space);
  const int components = info.out_color_space == JCS_GRAYSCALE ? kGreyComponents
                         : info.out_color_space == JCS_CMYK    ? kInkComponents
                                                               : kColourComponents;
  if (!sink.Begin(info.image_width, info.image_height, components, info.saw_Adobe_marker)) {
    jpeg_destroy_decompress(&info);
    return true;
  }
  trap.stage = Stage::ImageData;
  jpeg_start_decompress(&info);
  JSAMPARRAY rows = info.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                           info.output_width * static_cast<JDIMENSION>(info.output_components), 1);
  while (info.output_scanline < info.output_height) {
    const JDIMENSION y = info.output_scanline;
    jpeg_read_scanlines(&info, rows, 1);
    sink.Row(rows[0], y);
  }
  // Whatever follows the last scanline cannot change the picture.
  jpeg_destroy_decompress(&info);
  return true;
}

LumaResult Failed(const ErrorTrap& trap) {
  const int code = trap.manager.msg_code;
  if (code == JERR_OUT_OF_MEMORY) return LumaFailure(IntakeFailure::NoMemory, "no memory to decode the JPEG file");
  if (code == JWRN_JPEG_EOF || code == JERR_INPUT_EMPTY || code == JERR_INPUT_EOF) {
    return LumaFailure(IntakeFailure::Damaged, trap.stage == Stage::Header
                                                   ? "a JPEG file that ends inside its header"
                                                   : "a JPEG file that ends inside its image data");
  }
  std::string message = trap.message;
  if (!message.empty() && message[0] >= 'A' && message[0] <= 'Z')
    message[0] = static_cast<char>(message[0] - 'A' + 'a');
  return LumaFailure(IntakeFailure::Damaged, "a damaged JPEG file (" + message + ")");
}

}  // namespace

LumaResult DecodeJpeg(std::span<const std::uint8_t> bytes, const IntakeOptions& options) {
  LumaSink sink(options);
  ErrorTrap trap;
  if (!DecodeScanlines(bytes, sink, trap)) return Failed(trap);
  return std::move(sink.Result());
}

}  // namespace strixel::intake

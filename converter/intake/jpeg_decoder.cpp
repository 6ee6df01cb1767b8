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

#include "colour_samples.h"
#include "decoders.h"
#include "luma_plane.h"

namespace strixel::intake {
namespace {

constexpr int kGreyComponents = 1;
constexpr int kColourComponents = 3;
constexpr int kInkComponents = 4;
// Each scan of a progressive file visits every block of its components,
// however few bytes it holds, so a file of a few kilobytes and a thousand
// scans costs a thousand passes over the picture (libjpeg-turbo's own
// tools offer a scan limit for this reason). Encoders write a handful: the
// library's standard progression has 10 scans for colour, 6 for grey, and
// scripts tuned per picture stay within a few dozen. 100 is ten times the
// standard script; with the coefficients counted against the pixel limit
// (1.4 million blocks at most), the passes it allows cost about as much as
// decoding the picture once more.
constexpr int kMostScans = 100;

enum class Stage { Header, ImageData };

// The error manager comes first, so that the library's pointer to it is
// also a pointer to the whole.
struct ErrorTrap {
  jpeg_error_mgr manager{};
  std::jmp_buf jump{};
  Stage stage = Stage::Header;
  bool tooManyScans = false;
  char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void JumpOut(j_common_ptr info) {
  auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
  trap->manager.format_message(info, trap->message);
  std::longjmp(trap->jump, 1);
}

// The library's progress monitor, called as it reads each scan.
void CountScans(j_common_ptr info) {
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= kMostScans) return;
  auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
  trap->tooManyScans = true;
  std::longjmp(trap->jump, 1);
}

// A file of several scans (progressive, or one component a scan) keeps the
// coefficients of every block of the picture until its last scan: 64
// samples of 2 bytes a block, each component's blocks rounded up to whole
// groups of its sampling factors, as the library allocates them. Taken in
// 64 bits from the header, before the library allocates anything.
std::uint64_t WholePictureCoefficientBytes(jpeg_decompress_struct& info) {
  if (!jpeg_has_multiple_scans(&info)) return 0;
  const auto roundUp = [](std::uint64_t count, std::uint64_t multiple) {
    return (count + multiple - 1) / multiple * multiple;
  };
  std::uint64_t blocks = 0;
  for (int index = 0; index < info.num_components; ++index) {
    const jpeg_component_info& component = info.comp_info[index];
    blocks += roundUp(component.width_in_blocks, static_cast<std::uint64_t>(component.h_samp_factor)) *
              roundUp(component.height_in_blocks, static_cast<std::uint64_t>(component.v_samp_factor));
  }
  return blocks * sizeof(JBLOCK);
}

// The coefficients a file of several scans keeps count with the plane
// against the limit, read as the bytes the largest plane would take; nothing
// when they fit.
std::string MemoryProblem(std::uint32_t width, std::uint32_t height, std::uint64_t coefficientBytes,
                          std::uint64_t mostBytes) {
  const std::uint64_t needed = std::uint64_t{width} * height + coefficientBytes;
  if (coefficientBytes == 0 || needed <= mostBytes) return {};
  return "a JPEG of several scans needs " + std::to_string(needed) + " bytes for " + std::to_string(width) + " x " +
         std::to_string(height) + " pixels, more than the limit of " + std::to_string(mostBytes);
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

  bool Begin(std::uint32_t width, std::uint32_t height, int components, bool adobeInks,
             std::uint64_t coefficientBytes) {
    std::string problem = SizeProblem(width, height, options_.mostPixels);
    if (problem.empty()) problem = MemoryProblem(width, height, coefficientBytes, options_.mostPixels);
    if (!problem.empty()) {
      result_ = LumaFailure(IntakeFailure::TooLarge, std::move(problem));
      return false;
    }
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
  jpeg_progress_mgr progress{};
  progress.progress_monitor = CountScans;
  if (setjmp(trap.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  info.progress = &progress;
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = OutputSpace(info.jpeg_color_space);
  const int components = info.out_color_space == JCS_GRAYSCALE ? kGreyComponents
                         : info.out_color_space == JCS_CMYK    ? kInkComponents
                                                               : kColourComponents;
  if (!sink.Begin(info.image_width, info.image_height, components, info.saw_Adobe_marker,
                  WholePictureCoefficientBytes(info))) {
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
  if (trap.tooManyScans) {
    return LumaFailure(IntakeFailure::TooLarge, "a JPEG file of more than " + std::to_string(kMostScans) + " scans");
  }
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

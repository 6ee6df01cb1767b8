// GIF through giflib, block by block. Frame N is what a viewer shows at that
// point of the animation: frames 0..N laid in turn on the logical screen,
// each one's transparent index letting what lies below show through, and
// each earlier frame disposed of as its control block says. Nothing drawn
// (and any area restored to the background) is transparent, so the
// user's background shows there; the file's own background colour index is
// not used, as web browsers do not use it either.
#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "colour_samples.h"
#include "decoders.h"
#include "luma_plane.h"

namespace strixel::intake {
namespace {

constexpr int kMostColours = 256;
// Rows of an interlaced frame come in four passes: each pass's first row
// and the distance between its rows.
constexpr std::array<std::uint32_t, 4> kInterlaceFirstRow = {0, 4, 2, 1};
constexpr std::array<std::uint32_t, 4> kInterlaceRowStep = {8, 8, 4, 2};

struct ByteSource {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

int ReadBytes(GifFileType* file, GifByteType* into, int wanted) {
  auto* source = static_cast<ByteSource*>(file->UserData);
  const std::size_t count = std::min(static_cast<std::size_t>(wanted), source->bytes.size() - source->at);
  if (count != 0) std::memcpy(into, source->bytes.data() + source->at, count);
  source->at += count;
  return static_cast<int>(count);
}

struct FileClose {
  void operator()(GifFileType* file) const {
    int ignored = 0;
    DGifCloseFile(file, &ignored);
  }
};
using GifFile = std::unique_ptr<GifFileType, FileClose>;

LumaResult Damaged(int error, const char* whereItEnds) {
  switch (error) {
    // The screen descriptor has a fixed size: only running out of bytes
    // leaves it unread.
    case D_GIF_ERR_NO_SCRN_DSCR: return LumaFailure(IntakeFailure::Damaged, "a GIF file that ends inside its header");
    case D_GIF_ERR_READ_FAILED:
    case D_GIF_ERR_EOF_TOO_SOON:
      return LumaFailure(IntakeFailure::Damaged, std::string("a GIF file that ends inside its ") + whereItEnds);
    case D_GIF_ERR_NOT_ENOUGH_MEM: return LumaFailure(IntakeFailure::NoMemory, "no memory to decode the GIF file");
    case D_GIF_ERR_WRONG_RECORD: return LumaFailure(IntakeFailure::Damaged, "a GIF file with a block of unknown kind");
    case D_GIF_ERR_DATA_TOO_BIG:
      return LumaFailure(IntakeFailure::Damaged, "a GIF frame whose data holds more pixels than the frame");
    case D_GIF_ERR_IMAGE_DEFECT:
      return LumaFailure(IntakeFailure::Damaged, "a GIF frame whose compressed data is broken");
    default: break;
  }
  const char* text = GifErrorString(error);
  return LumaFailure(IntakeFailure::Damaged,
                     std::string("a damaged GIF file (") + (text ? text : "unknown error") + ")");
}

// The control block's wishes for the frame that follows it.
struct FrameControl {
  int transparentIndex = NO_TRANSPARENT_COLOR;
  int disposal = DISPOSAL_UNSPECIFIED;
  std::uint32_t delay = 0;  // centiseconds
};

// The luma of each index of a frame's colour table, and which index is
// transparent. Indices past the table's end show black.
struct FramePalette {
  std::array<std::uint8_t, kMostColours> luma{};
  std::array<bool, kMostColours> transparent{};
};

FramePalette PaletteOf(const ColorMapObject& colours, int transparentIndex) {
  FramePalette palette;
  for (int index = 0; index < std::min(colours.ColorCount, kMostColours); ++index) {
    const GifColorType& colour = colours.Colors[index];
    palette.luma[static_cast<std::size_t>(index)] = Luma(colour.Red, colour.Green, colour.Blue);
  }
  if (transparentIndex >= 0 && transparentIndex < kMostColours) {
    palette.transparent[static_cast<std::size_t>(transparentIndex)] = true;
  }
  return palette;
}

struct Rectangle {
  std::uint32_t left = 0, top = 0, width = 0, height = 0;
};

// Without `shown` it gives the canvas at the span's last frame; with it,
// each frame of the span in turn.
class Compositor {
 public:
  Compositor(GifFileType* file, const IntakeOptions& options, FrameSpan span, const ShownFrame* shown = nullptr)
      : file_(file), options_(options), span_(span), shown_(shown) {}

  LumaResult Run();

 private:
  LumaResult ReadExtension();
  LumaResult ReadFrame();
  LumaResult StartCanvas(const GifImageDesc& first);
  LumaResult SkipImageData();
  LumaResult CountDecodedPixels(std::uint64_t pixels);
  LumaResult DrawRows(const GifImageDesc& frame, const FramePalette& palette);
  LumaResult Show(bool last, std::uint32_t delay);
  LumaResult PastTheEnd() const;
  Rectangle Clipped(const GifImageDesc& frame) const;
  void Fill(const Rectangle& area, std::uint8_t value);
  std::vector<std::uint8_t> Copy(const Rectangle& area) const;
  void Restore(const Rectangle& area, const std::vector<std::uint8_t>& saved);

  GifFileType* file_;
  const IntakeOptions& options_;
  const FrameSpan span_;
  const ShownFrame* shown_;
  LumaResult canvas_;
  FrameControl control_;
  std::uint32_t framesDone_ = 0;
  std::uint64_t decodedPixels_ = 0;  // of all frames decoded so far
  std::uint64_t shownPixels_ = 0;    // of all frames given to shown_
  bool done_ = false;
};

LumaResult Compositor::Run() {
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(file_, &record) == GIF_ERROR) {
      // A file cut off right after a whole frame is taken as ending there.
      if (file_->Error != D_GIF_ERR_READ_FAILED || framesDone_ == 0) return Damaged(file_->Error, "data");
      record = TERMINATE_RECORD_TYPE;
    }
    if (record == TERMINATE_RECORD_TYPE) break;
    LumaResult step = record == EXTENSION_RECORD_TYPE ? ReadExtension() : ReadFrame();
    if (!step.problem.empty()) return step;
    if (done_) return shown_ != nullptr ? LumaResult{} : std::move(canvas_);
  }
  if (shown_ != nullptr && span_.last == kEveryFrame && framesDone_ > span_.first) return {};
  return PastTheEnd();
}

LumaResult Compositor::PastTheEnd() const {
  const std::string count = "the GIF has " + Counted(framesDone_, "frame");
  if (span_.first == span_.last) {
    return LumaFailure(IntakeFailure::NoSuchFrame, count + ", so there is no frame " + std::to_string(span_.last));
  }
  const std::string last = span_.last == kEveryFrame ? "the last" : std::to_string(span_.last);
  return LumaFailure(IntakeFailure::NoSuchFrame,
                     count + ", so frames " + std::to_string(span_.first) + " to " + last + " go past its end");
}

// The canvas as it stands after a frame of the span is drawn: the last one
// ends the decoding, so it goes as it is; the others as a copy, for the
// frames after them are drawn over it.
LumaResult Compositor::Show(bool last, std::uint32_t delay) {
  if (shown_ == nullptr) {
    done_ = last;
    return {};
  }
  const LumaImage& canvas = *canvas_.image;
  shownPixels_ += std::uint64_t{canvas.width} * canvas.height;
  if (framesDone_ - span_.first > kMostFrames) {
    return LumaFailure(IntakeFailure::TooLarge,
                       "the GIF has more than the " + std::to_string(kMostFrames) + " frames that are given at most");
  }
  if (shownPixels_ > options_.mostPixels) {
    return LumaFailure(IntakeFailure::TooLarge, "the frames up to GIF frame " + std::to_string(framesDone_ - 1) +
                                                    " have " + std::to_string(shownPixels_) +
                                                    " pixels, more than the limit of " +
                                                    std::to_string(options_.mostPixels));
  }
  done_ = last;
  return (*shown_)(last ? std::move(*canvas_.image) : canvas, delay);
}

LumaResult Compositor::ReadExtension() {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(file_, &code, &block) == GIF_ERROR) return Damaged(file_->Error, "data");
  if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
    GraphicsControlBlock control{};
    if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
      control_.transparentIndex = control.TransparentColor;
      control_.disposal = control.DisposalMode;
      control_.delay = static_cast<std::uint32_t>(std::max(control.DelayTime, 0));
    }
  }
  while (block != nullptr) {
    if (DGifGetExtensionNext(file_, &block) == GIF_ERROR) return Damaged(file_->Error, "data");
  }
  return {};
}

LumaResult Compositor::ReadFrame() {
  if (DGifGetImageDesc(file_) == GIF_ERROR) return Damaged(file_->Error, "data");
  const GifImageDesc frame = file_->Image;
  const FrameControl control = std::exchange(control_, FrameControl{});
  const auto width = static_cast<std::uint64_t>(frame.Width);
  const auto height = static_cast<std::uint64_t>(frame.Height);
  if (auto problem = SizeProblem(width, height, options_.mostPixels); !problem.empty()) {
    return LumaFailure(IntakeFailure::TooLarge, "a GIF frame of " + problem);
  }
  if (!canvas_.image) {
    if (auto started = StartCanvas(frame); !started.problem.empty()) return started;
  }
  const bool last = framesDone_ == span_.last;
  const bool wanted = framesDone_ >= span_.first && framesDone_ <= span_.last;
  // A frame with no pixels on the canvas changes nothing, whatever its
  // data, its colours or its disposal: its data is passed over undecoded.
  const Rectangle area = Clipped(frame);
  if (area.width == 0 || area.height == 0) {
    if (auto skipped = SkipImageData(); !skipped.problem.empty()) return skipped;
    ++framesDone_;
    return wanted ? Show(last, control.delay) : LumaResult{};
  }
  if (auto counted = CountDecodedPixels(width * height); !counted.problem.empty()) return counted;
  const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : file_->SColorMap;
  if (colours == nullptr) return LumaFailure(IntakeFailure::Damaged, "a GIF frame that has no colour table");
  const FramePalette palette = PaletteOf(*colours, control.transparentIndex);

  std::vector<std::uint8_t> before;
  if (!last && control.disposal == DISPOSE_PREVIOUS) before = Copy(area);
  if (auto drawn = DrawRows(frame, palette); !drawn.problem.empty()) return drawn;
  ++framesDone_;
  if (wanted) {
    if (auto given = Show(last, control.delay); !given.problem.empty() || last) return given;
  }
  if (control.disposal == DISPOSE_BACKGROUND) {
    Fill(area, Luma(options_.background));
  } else if (control.disposal == DISPOSE_PREVIOUS) {
    Restore(area, before);
  }
  return {};
}

// The canvas is the logical screen, widened where the first frame reaches
// past it, as viewers do for files whose screen size is too small or zero.
LumaResult Compositor::StartCanvas(const GifImageDesc& first) {
  const std::uint64_t width =
      std::max<std::uint64_t>(static_cast<std::uint64_t>(file_->SWidth),
                              static_cast<std::uint64_t>(first.Left) + static_cast<std::uint64_t>(first.Width));
  const std::uint64_t height =
      std::max<std::uint64_t>(static_cast<std::uint64_t>(file_->SHeight),
                              static_cast<std::uint64_t>(first.Top) + static_cast<std::uint64_t>(first.Height));
  canvas_ = NewLumaPlane(width, height, Luma(options_.background), options_.mostPixels);
  if (!canvas_.image) return std::move(canvas_);
  return {};
}

LumaResult Compositor::SkipImageData() {
  int codeSize = 0;
  GifByteType* block = nullptr;
  if (DGifGetCode(file_, &codeSize, &block) == GIF_ERROR) return Damaged(file_->Error, "image data");
  while (block != nullptr) {
    if (DGifGetCodeNext(file_, &block) == GIF_ERROR) return Damaged(file_->Error, "image data");
  }
  return {};
}

// The pixels of every frame decoded count against one limit, the one a
// single picture has: decoding that many costs about what decoding the
// largest picture does (under a second), so no animation costs more, while
// real ones stay far below it (a thousand frames of 512 x 512). Counted per
// frame alone, nine frames at the limit in a file of under a megabyte took
// nine times as long.
LumaResult Compositor::CountDecodedPixels(std::uint64_t pixels) {
  decodedPixels_ += pixels;
  if (decodedPixels_ <= options_.mostPixels) return {};
  return LumaFailure(IntakeFailure::TooLarge, "the frames up to GIF frame " + std::to_string(framesDone_) + " have " +
                                                  std::to_string(decodedPixels_) +
                                                  " pixels to decode, more than the limit of " +
                                                  std::to_string(options_.mostPixels));
}

LumaResult Compositor::DrawRows(const GifImageDesc& frame, const FramePalette& palette) {
  const auto width = static_cast<std::uint32_t>(frame.Width);
  const auto height = static_cast<std::uint32_t>(frame.Height);
  std::vector<GifPixelType> row;
  try {
    row.resize(width);
  } catch (const std::bad_alloc&) {
    return LumaFailure(IntakeFailure::NoMemory, "no memory to decode the GIF file");
  }
  LumaImage& canvas = *canvas_.image;
  const auto left = static_cast<std::uint64_t>(frame.Left);
  const auto top = static_cast<std::uint64_t>(frame.Top);
  const std::size_t passes = frame.Interlace ? kInterlaceFirstRow.size() : 1;
  for (std::size_t pass = 0; pass < passes; ++pass) {
    const std::uint32_t first = frame.Interlace ? kInterlaceFirstRow[pass] : 0;
    const std::uint32_t step = frame.Interlace ? kInterlaceRowStep[pass] : 1;
    for (std::uint32_t y = first; y < height; y += step) {
      if (DGifGetLine(file_, row.data(), frame.Width) == GIF_ERROR) return Damaged(file_->Error, "image data");
      if (top + y >= canvas.height) continue;
      std::uint8_t* target = canvas.luma.data() + (top + y) * canvas.width;
      const std::uint64_t end = std::min<std::uint64_t>(width, left < canvas.width ? canvas.width - left : 0);
      for (std::uint64_t x = 0; x < end; ++x) {
        const GifPixelType index = row[x];
        if (!palette.transparent[index]) target[left + x] = palette.luma[index];
      }
    }
  }
  return {};
}

Rectangle Compositor::Clipped(const GifImageDesc& frame) const {
  const LumaImage& canvas = *canvas_.image;
  const auto clip = [](std::uint64_t start, std::uint64_t length, std::uint32_t limit) {
    const std::uint64_t first = std::min<std::uint64_t>(start, limit);
    const std::uint64_t end = std::min<std::uint64_t>(start + length, limit);
    return std::pair{static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(end - first)};
  };
  const auto [left, width] =
      clip(static_cast<std::uint64_t>(frame.Left), static_cast<std::uint64_t>(frame.Width), canvas.width);
  const auto [top, height] =
      clip(static_cast<std::uint64_t>(frame.Top), static_cast<std::uint64_t>(frame.Height), canvas.height);
  return {left, top, width, height};
}

void Compositor::Fill(const Rectangle& area, std::uint8_t value) {
  LumaImage& canvas = *canvas_.image;
  for (std::uint32_t y = 0; y < area.height; ++y) {
    std::uint8_t* row = canvas.luma.data() + std::size_t{area.top + y} * canvas.width + area.left;
    std::fill_n(row, area.width, value);
  }
}

std::vector<std::uint8_t> Compositor::Copy(const Rectangle& area) const {
  const LumaImage& canvas = *canvas_.image;
  std::vector<std::uint8_t> saved(std::size_t{area.width} * area.height);
  for (std::uint32_t y = 0; y < area.height; ++y) {
    const std::uint8_t* row = canvas.luma.data() + std::size_t{area.top + y} * canvas.width + area.left;
    std::copy_n(row, area.width, saved.data() + std::size_t{y} * area.width);
  }
  return saved;
}

void Compositor::Restore(const Rectangle& area, const std::vector<std::uint8_t>& saved) {
  LumaImage& canvas = *canvas_.image;
  for (std::uint32_t y = 0; y < area.height; ++y) {
    std::uint8_t* row = canvas.luma.data() + std::size_t{area.top + y} * canvas.width + area.left;
    std::copy_n(saved.data() + std::size_t{y} * area.width, area.width, row);
  }
}

}  // namespace

LumaResult DecodeGif(std::span<const std::uint8_t> bytes, const IntakeOptions& options) {
  ByteSource source{bytes};
  int error = 0;
  const GifFile file(DGifOpen(&source, ReadBytes, &error));
  if (!file) return Damaged(error, "header");
  try {
    return Compositor(file.get(), options, FrameSpan{options.frame, options.frame}).Run();
  } catch (const std::bad_alloc&) {
    return LumaFailure(IntakeFailure::NoMemory, "no memory to decode the GIF file");
  }
}

LumaResult DecodeGifFrames(std::span<const std::uint8_t> bytes, const IntakeOptions& options, FrameSpan span,
                           const ShownFrame& shown) {
  ByteSource source{bytes};
  int error = 0;
  const GifFile file(DGifOpen(&source, ReadBytes, &error));
  if (!file) return Damaged(error, "header");
  try {
    return Compositor(file.get(), options, span, &shown).Run();
  } catch (const std::bad_alloc&) {
    return LumaFailure(IntakeFailure::NoMemory, "no memory to decode the GIF file");
  }
}

}  // namespace strixel::intake

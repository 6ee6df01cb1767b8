#pragma once

#include <stddef.h>
#include <stdint.h>

// The picture intake as a module of its own, loaded only when a conversion
// asks for it. It brings the libraries that read PNG, GIF, JPEG and PNM,
// which a command line that converts a one-bit bitmap must not pay to load
// at every start. The module speaks plain C, so that it and the program
// share nothing but this header.
extern "C" {

enum { kStrixelIntakeVersion = 4 };

struct StrixelIntakeOptions {
  int32_t threshold;  // 0 to 255, or -1 for none
  int32_t autoThreshold;
  int32_t dither;         // 0 none, 1 Floyd-Steinberg, 2 Atkinson, 3 Bayer 4x4, 4 Bayer 8x8
  uint8_t background[3];  // red, green, blue
  uint32_t fitWidth;      // 0 for no fit
  uint32_t fitHeight;
  int32_t pad;
  uint32_t frame;
  // The most pixels a picture may have, below the intake's own limit; 0
  // for that limit. A small file may not unpack into a huge picture.
  uint64_t mostPixels;
  // Before the fit, in this order: a crop (cropWidth 0 for none), a trim,
  // a turn, a flip, levels, gamma and negation.
  uint32_t cropLeft;
  uint32_t cropTop;
  uint32_t cropWidth;
  uint32_t cropHeight;
  int32_t trim;
  int32_t rotation;     // 0, 90, 180 or 270 degrees clockwise
  int32_t flip;         // 0 none, 1 left for right, 2 top for bottom
  int32_t levelsBlack;  // levelsWhite 0 for no levels
  int32_t levelsWhite;
  double gamma;  // 0 for none
  int32_t negate;
};

// Rows top first, each (width + 7) / 8 bytes, the leftmost pixel in the top
// bit, 1 for black. The module allocates them; release() frees them.
struct StrixelBitRows {
  uint32_t width;
  uint32_t height;
  uint8_t* rows;
};

// Frames of an animation: `count` pictures of one size and each one's
// delay in centiseconds, in memory that release() frees (the rows of each
// picture, then the two arrays).
struct StrixelFrames {
  uint32_t count;
  StrixelBitRows* pictures;
  uint32_t* delays;
};

struct StrixelBytes {
  uint8_t* data;
  size_t size;
};

// Each function returns 0 on success; otherwise it writes why into
// `problem`, cut to `problemSize` bytes with its terminating zero.
struct StrixelIntakeFunctions {
  int32_t version;
  // Any picture the intake knows, in one bit.
  int32_t (*decode)(const uint8_t* bytes, size_t size, const StrixelIntakeOptions* options, StrixelBitRows* picture,
                    char* problem, size_t problemSize);
  // A grey picture, one byte a pixel, 0 black, in one bit.
  int32_t (*fromLuma)(const uint8_t* luma, uint32_t width, uint32_t height, const StrixelIntakeOptions* options,
                      StrixelBitRows* picture, char* problem, size_t problemSize);
  // A one-bit greyscale PNG file of the picture.
  int32_t (*encodePng)(const StrixelBitRows* picture, StrixelBytes* file, char* problem, size_t problemSize);
  void (*release)(void* memory);
  // Frames `first` to `last` of any picture the intake knows, each as
  // decode() makes that frame alone; `last` 0xFFFFFFFF for every frame from
  // `first` on.
  int32_t (*decodeFrames)(const uint8_t* bytes, size_t size, const StrixelIntakeOptions* options, uint32_t first,
                          uint32_t last, StrixelFrames* frames, char* problem, size_t problemSize);
};

const StrixelIntakeFunctions* strixel_intake_functions(void);
}

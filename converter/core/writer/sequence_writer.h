#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "declaration_layout.h"
#include "source_picture.h"

namespace strixel {

// Pictures of one size in one array, one after another: the frames of an
// animation or the tiles of a sheet.
enum class SequenceKind { Frames, Tiles };

struct PictureSequence {
  SequenceKind kind = SequenceKind::Frames;
  std::uint32_t width = 0, height = 0;  // of each picture
  std::vector<SourcePicture> pictures;
  std::vector<std::uint32_t> delays;  // frames: each one's delay in centiseconds, as the file says
  // Tiles whose blank ones were left out: the sheet's tiles across and
  // down, and for each place, left to right then top to bottom, the tile
  // stored there or -1.
  std::uint32_t columns = 0, rows = 0;
  std::vector<std::int32_t> places;
};

// A sequence is kept in memory whole, its bytes and its text: these bound
// it. 16 MiB of bytes make about 80 MiB of text.
inline constexpr std::uint64_t kMostSequenceBytes = std::uint64_t{1} << 24;
inline constexpr std::uint64_t kMostSequencePictures = 4096;

// "NAME [COUNT][BYTES]" (or "[COUNT][UNITS][BYTES]" in the two-dimensional
// form) after "#define NAME_FRAME_COUNT" or "NAME_TILE_COUNT"; coded, one
// array of every picture coded on its own and NAME_offsets[COUNT + 1] of
// where each one's code starts. Frames with sizes add NAME_delays_ms,
// tiles left out NAME_tile_index. The plain and coded sizes go with it.
struct SequenceText {
  std::optional<std::string> text;
  std::string problem;
  std::uint64_t plainBytes = 0;
  std::uint64_t codedBytes = 0;
};
SequenceText MakeSequenceText(const PictureSequence& sequence, std::string_view arrayName, const DeclarationForm& form);

// Where the tables of numbers beyond a byte start in a sequence's text, so
// that a reader of byte arrays stops before them; the text's end when it
// has none.
std::size_t WideTablesStart(std::string_view text, std::string_view arrayName);

// "NAME_FRAME_COUNT" or "NAME_TILE_COUNT".
std::string CountName(SequenceKind kind, std::string_view arrayName);

}  // namespace strixel

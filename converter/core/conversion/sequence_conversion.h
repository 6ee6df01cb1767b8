#pragma once

#include <cstdint>
#include <optional>

#include "conversion.h"
#include "sequence_writer.h"
#include "source_loader.h"

namespace strixel {

// The size of the tiles of a sheet, and whether blank ones are left out.
struct TilesChoice {
  std::uint32_t width = 0, height = 0;
  bool skipEmpty = false;
  bool operator==(const TilesChoice&) const = default;
};

// A sequence ready to convert, or the outcome that refuses it.
struct SequenceLoad {
  std::optional<PictureSequence> sequence;
  ConversionOutcome refusal;
};

// The frames as one sequence: all of one size, as they are when the options
// treat each frame alike.
SequenceLoad SequenceOfFrames(FramesLoad frames);

// The sheet cut into tiles, left to right, then top to bottom. A sheet that
// is not a whole number of tiles is refused; with skipEmpty the tiles
// without a black pixel are left out and their places hold -1.
SequenceLoad SequenceOfTiles(PictureLoad sheet, const TilesChoice& tiles);

// The checks a sequence must pass before its text is made: its pictures
// each need whole bands in a columns layout.
ConversionOutcome CheckSequence(const SequenceLoad& load, const DeclarationForm& form);

// Checks, makes the text whole and writes it; `made` gets what was made.
ConversionOutcome ConvertSequence(const SequenceLoad& load, const ConversionRequest& request,
                                  SequenceText* made = nullptr);

}  // namespace strixel

/*
 * Builds a PictureSequence either from the frames of one file or by cutting one sheet into tiles,
 * then checks it and writes its text. SequenceOfFrames and SequenceOfTiles each return a
 * SequenceLoad that holds either the sequence or the outcome that refuses it. CheckSequence passes
 * such a refusal on unchanged, or else adds the band check. ConvertSequence then makes the whole
 * text with MakeSequenceText and writes it through WriteWholeText, so unlike a single picture the
 * text is held whole in memory before anything is written.
 */
#include "sequence_conversion.h"

#include "bit_picture.h"
#include "memory.h"

namespace strixel {
namespace {

// A refusal has no sequence and no height, only the result and the reason.
SequenceLoad Refused(ConversionResult result, std::string reason) {
  return {std::nullopt, OutcomeOf(result, 0, std::move(reason))};
}

std::string SizeText(std::uint32_t width, std::uint32_t height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

// The sheet's rows one after another, black as 1, as a BitPicture holds them.
std::optional<BitPicture> OneBitOf(const SourcePicture& sheet) {
  BitPicture picture;
  picture.width = sheet.width;
  picture.height = sheet.height;
  if (!TryResize(picture.rows, picture.RowBytes() * sheet.height)) return std::nullopt;
  for (std::uint32_t y = 0; y < sheet.height; ++y) {
    const auto block = sheet.rows->Rows(y, 1, 0, picture.RowBytes());
    if (!block) return std::nullopt;
    const std::uint8_t* row = block->Row(y);
    for (std::uint32_t x = 0; x < sheet.width; ++x) {
      const unsigned bit = (static_cast<unsigned>(row[x / 8]) >> (7u - x % 8u)) & 1u;
      if (sheet.colours[bit] == SourcePicture::kBlack) picture.SetBlack(x, y);
    }
  }
  return picture;
}

// The tile whose top left pixel is at left, top; whether it holds black.
BitPicture Tile(const BitPicture& sheet, std::uint32_t left, std::uint32_t top, const TilesChoice& tiles, bool& inked) {
  BitPicture tile;
  tile.width = tiles.width;
  tile.height = tiles.height;
  tile.rows.assign(static_cast<std::size_t>(tile.RowBytes() * tile.height), 0);
  for (std::uint32_t y = 0; y < tiles.height; ++y) {
    for (std::uint32_t x = 0; x < tiles.width; ++x) {
      if (!sheet.Black(left + x, top + y)) continue;
      tile.SetBlack(x, y);
      inked = true;
    }
  }
  return tile;
}

}  // namespace

SequenceLoad SequenceOfFrames(FramesLoad frames) {
  if (!frames.pictures) return Refused(ConversionResult::LoadFailed, std::move(frames.problem));
  PictureSequence sequence;
  sequence.kind = SequenceKind::Frames;
  std::vector<SourcePicture>& pictures = *frames.pictures;
  if (pictures.empty()) return Refused(ConversionResult::LoadFailed, "the picture has no frame");
  // Only the first frame is looked at here; its size becomes the size that every other frame is
  // compared with.
  if (!pictures.front().oneBit) return Refused(ConversionResult::NotOneBit, pictures.front().description);
  sequence.width = pictures.front().width;
  sequence.height = pictures.front().height;
  for (std::size_t at = 1; at < pictures.size(); ++at) {
    if (pictures[at].width != sequence.width || pictures[at].height != sequence.height) {
      // Frames are numbered from 0, so a second frame of 16 x 8 against a first of 8 x 8 is
      // reported as frame 1.
      return Refused(ConversionResult::LoadFailed,
                     "frame " + std::to_string(at) + " is " + SizeText(pictures[at].width, pictures[at].height) +
                         " pixels where the first is " + SizeText(sequence.width, sequence.height));
    }
  }
  sequence.pictures = std::move(pictures);
  sequence.delays = std::move(frames.delays);
  return {std::move(sequence), {}};
}

SequenceLoad SequenceOfTiles(PictureLoad sheet, const TilesChoice& tiles) {
  if (!sheet.picture) return Refused(ConversionResult::LoadFailed, std::move(sheet.problem));
  const SourcePicture& source = *sheet.picture;
  if (!source.oneBit) return Refused(ConversionResult::NotOneBit, source.description);
  // A tile size of zero is refused before the divisions below. A sheet of 64 x 32 with tiles of 16
  // x 16 gives 4 columns and 2 rows, which makes 8 tiles.
  if (tiles.width == 0 || tiles.height == 0 || source.width % tiles.width != 0 || source.height % tiles.height != 0) {
    return Refused(ConversionResult::LoadFailed, "a sheet of " + SizeText(source.width, source.height) +
                                                     " pixels is no whole number of tiles of " +
                                                     SizeText(tiles.width, tiles.height));
  }
  const std::uint64_t columns = source.width / tiles.width;
  const std::uint64_t rows = source.height / tiles.height;
  if (columns * rows > kMostSequencePictures) {
    return Refused(ConversionResult::LoadFailed, "a sheet of " + std::to_string(columns * rows) +
                                                     " tiles has more than the " +
                                                     std::to_string(kMostSequencePictures) + " that one array holds");
  }
  // The product is taken in 64 bits, so a large sheet cannot wrap around and slip under the byte
  // bound.
  if (std::uint64_t{source.width} * source.height / kPixelsPerByte > kMostSequenceBytes) {
    return Refused(ConversionResult::LoadFailed, "a sheet of " + SizeText(source.width, source.height) +
                                                     " pixels is more than the " + std::to_string(kMostSequenceBytes) +
                                                     " bytes that one array holds");
  }
  const auto oneBit = OneBitOf(source);
  if (!oneBit) return Refused(ConversionResult::LoadFailed, "the sheet could not be read");
  PictureSequence sequence;
  sequence.kind = SequenceKind::Tiles;
  sequence.width = tiles.width;
  sequence.height = tiles.height;
  // The grid and its places are recorded only with skipEmpty; otherwise the tiles simply follow
  // one another and places stays empty.
  if (tiles.skipEmpty) {
    sequence.columns = static_cast<std::uint32_t>(columns);
    sequence.rows = static_cast<std::uint32_t>(rows);
  }
  for (std::uint32_t row = 0; row < rows; ++row) {
    for (std::uint32_t column = 0; column < columns; ++column) {
      bool inked = false;
      BitPicture tile = Tile(*oneBit, column * tiles.width, row * tiles.height, tiles, inked);
      if (tiles.skipEmpty && !inked) {
        sequence.places.push_back(-1);
        continue;
      }
      // The places take the tile's index among the kept pictures: with the second tile blank,
      // places begins 0, -1, 1.
      if (tiles.skipEmpty) sequence.places.push_back(static_cast<std::int32_t>(sequence.pictures.size()));
      sequence.pictures.push_back(SourcePictureOf(std::move(tile)));
    }
  }
  // A sheet with no tile left, such as one that is all blank under skipEmpty or one with no width,
  // is refused.
  if (sequence.pictures.empty()) return Refused(ConversionResult::LoadFailed, "every tile of the sheet is blank");
  return {std::move(sequence), {}};
}

ConversionOutcome CheckSequence(const SequenceLoad& load, const DeclarationForm& form) {
  if (!load.sequence) return load.refusal;
  // Every picture of a sequence shares its height, so a single check covers all of them.
  if (NeedsWholeBands(form.bytes) && load.sequence->height % kRowsPerBand != 0) {
    return OutcomeOf(ConversionResult::HeightNotDivisible, load.sequence->height);
  }
  return OutcomeOf(ConversionResult::Converted);
}

ConversionOutcome ConvertSequence(const SequenceLoad& load, const ConversionRequest& request, SequenceText* made) {
  if (DestinationIsSource(request)) {
    return OutcomeOf(ConversionResult::DestinationIsSource, 0, "it is the same file as the source");
  }
  const ConversionOutcome checked = CheckSequence(load, request.form);
  if (checked.result != ConversionResult::Converted) return checked;
  // A text that cannot be made is reported as LoadFailed, with the maker's own problem as the
  // reason.
  SequenceText text = MakeSequenceText(*load.sequence, request.arrayName, request.form);
  if (!text.text) return OutcomeOf(ConversionResult::LoadFailed, 0, text.problem);
  const ConversionOutcome written = WriteWholeText(*text.text, request);
  // `made` receives the text even when the write failed, so the caller can still use it.
  if (made != nullptr) *made = std::move(text);
  return written;
}

}  // namespace strixel

// Several pictures in one array (--frames, --tiles): converted, checked and
// decoded whole, each picture's bytes as a single picture's.
#include "sequence_job.h"

#include "job_inputs.h"
#include "job_modes.h"
#include "rle.h"
#include "unpack_bytes.h"

namespace strixel {
namespace {

// The word that names one picture in messages: "frame" for frames and "tile" for any other kind.
std::string PictureWord(SequenceKind kind) { return kind == SequenceKind::Frames ? "frame" : "tile"; }

// The first pixel, in reading order, where two pictures' bytes part.
std::optional<std::string> FirstDifferentPixel(std::span<const std::uint8_t> there, std::span<const std::uint8_t> made,
                                               const ByteForm& form, std::uint32_t width) {
  // Both byte runs are unpacked with the sequence's width. If either fails, no pixel is named and
  // the caller falls back to a plainer message.
  const auto thereShown = UnpackBytes(there, form, width);
  const auto madeShown = UnpackBytes(made, form, width);
  if (!thereShown.picture || !madeShown.picture) return std::nullopt;
  // Walks rows, then columns, over the made picture's size, so the first mismatch is first in
  // reading order: differences at (3, 0) and (0, 1) report "3, 0".
  for (std::uint32_t y = 0; y < madeShown.picture->height; ++y) {
    for (std::uint32_t x = 0; x < madeShown.picture->width; ++x) {
      if (thereShown.picture->Black(x, y) != madeShown.picture->Black(x, y)) {
        return std::to_string(x) + ", " + std::to_string(y);
      }
    }
  }
  // No pixel of the made picture differs, so the caller reports the bytes as differing outside the
  // pixels.
  return std::nullopt;
}

// The plain bytes that the array's values stand for.
std::optional<std::vector<std::uint8_t>> PlainValues(const ArrayText& array, const DeclarationForm& form,
                                                     std::uint64_t mostBytes) {
  // Uncompressed arrays hold the plain bytes as they are. RLE arrays are decoded with `mostBytes`
  // passed on, and a failed decode gives nothing.
  if (form.compression != Compression::Rle) return array.values;
  return RleDecode(array.values, mostBytes).bytes;
}

// Where the text and the sequence part: the picture and its first pixel,
// the byte count, or only the words around the bytes.
std::string ExplainDifference(const PictureSequence& sequence, const Job& job, const std::string& arrayName,
                              std::string_view text) {
  // Read this way so that the count tables after a sequence's array do not make the whole text
  // unreadable.
  const SourceTextRead read = ReadArraysBesideTables(text);
  if (!read.text) return "the text differs, and " + DescribeProblem(read.problem);
  const ArrayText* array = read.text->Find(arrayName);
  if (array == nullptr) array = &read.text->arrays.front();
  const auto expected = SequenceBytes(sequence, job.form.bytes);
  if (!expected) return "the text differs";
  // Passing one more than the expected size lets a decoded array that runs longer still show up as
  // a size mismatch.
  const auto there = PlainValues(*array, job.form, expected->size() + 1);
  const std::string source = ShownFileName(job.files[0], false);
  // A failed decode or a different byte count is reported as a count, as in "holds 96 bytes where
  // logo.bmp makes 128".
  if (!there || there->size() != expected->size()) {
    return "holds " + (there ? std::to_string(there->size()) + " bytes" : std::string("a code that does not decode")) +
           " where " + source + " makes " + std::to_string(expected->size());
  }
  // The bytes match, so the difference lies in the declaration around them.
  if (*there == *expected) {
    return "the text differs outside the bytes (the name, the form, the line ends, the tables beside the array)";
  }
  // Every picture takes an equal share of the bytes, so 4 frames in 512 bytes give 128 each. The
  // pictures are compared in order, and the first that differs is explained.
  const std::size_t each = expected->size() / sequence.pictures.size();
  for (std::size_t picture = 0; picture < sequence.pictures.size(); ++picture) {
    const std::span<const std::uint8_t> thereBytes(there->data() + picture * each, each);
    const std::span<const std::uint8_t> madeBytes(expected->data() + picture * each, each);
    if (std::equal(thereBytes.begin(), thereBytes.end(), madeBytes.begin())) continue;
    const std::string which = PictureWord(sequence.kind) + " " + std::to_string(picture);
    // Named by pixel when both slices unpack, as in "frame 2 differs from logo.gif at pixel 5, 7".
    if (const auto pixel = FirstDifferentPixel(thereBytes, madeBytes, job.form.bytes, sequence.width)) {
      return which + " differs from " + source + " at pixel " + *pixel;
    }
    return "the bytes of " + which + " differ outside the picture's pixels";
  }
  // Reached when no slice differs although the whole arrays did, for example when the byte count
  // does not divide evenly and the difference lies in the leftover bytes.
  return "the bytes differ";
}

}  // namespace

// Concatenates each picture's bytes in sequence order. A single picture that cannot be put in the
// form makes the whole sequence fail.
std::optional<std::vector<std::uint8_t>> SequenceBytes(const PictureSequence& sequence, const ByteForm& form) {
  std::vector<std::uint8_t> all;
  for (const SourcePicture& picture : sequence.pictures) {
    const auto bytes = BytesOf(picture, form);
    if (!bytes) return std::nullopt;
    all.insert(all.end(), bytes->begin(), bytes->end());
  }
  return all;
}

// The frame count is looked up first, and the tile count only when the text defines no frame
// count.
std::optional<std::uint64_t> SequenceCount(const SourceText& text, const std::string& arrayName) {
  if (const auto frames = text.Define(CountName(SequenceKind::Frames, arrayName))) return frames;
  return text.Define(CountName(SequenceKind::Tiles, arrayName));
}

// A text that reads whole is returned as it is. Otherwise only the part before its wide tables is
// read, and that cut is kept only if it reads and its first array has a sequence count. In every
// other case the full text's failed read, with its problem, is returned.
SourceTextRead ReadArraysBesideTables(std::string_view text) {
  SourceTextRead read = ReadSourceText(text);
  if (read.text) return read;
  const std::size_t tables = WideTablesStart(text, "");
  // A start equal to the text's size means no tables were found, so the first failure stands.
  if (tables == text.size()) return read;
  SourceTextRead cut = ReadSourceText(text.substr(0, tables));
  if (!cut.text || !SequenceCount(*cut.text, cut.text->arrays.front().name)) return read;
  return cut;
}

SequenceLoad LoadSequence(const Job& job, const std::string& arrayName, JobIo& io) {
  // Tiles are cut by job.tiles from one sheet picture, and frames come from a file of several
  // frames. Both are read from the first file.
  if (job.tiles) {
    PictureLoad sheet = LoadJobPicture(job, job.files[0], arrayName, io);
    // A bitmap file may not make a text vastly larger than itself, cut
    // into tiles or not.
    if (sheet.picture) {
      if (auto tooLarge = TextTooLarge(*sheet.picture, arrayName, job.form))
        return {std::nullopt, OutcomeOf(ConversionResult::LoadFailed, 0, *tooLarge)};
    }
    return SequenceOfTiles(std::move(sheet), *job.tiles);
  }
  return SequenceOfFrames(LoadJobFrames(job, job.files[0], arrayName, io));
}

// ConvertSequence leaves the plain and coded byte counts in `made`, which an RLE conversion
// reports as its sizes note.
JobEnd RunSequenceConvert(const Job& job, const ConversionRequest& conversion, JobIo& io) {
  const SequenceLoad load = LoadSequence(job, conversion.arrayName, io);
  SequenceText made;
  JobEnd end = OutcomeEnd(ConvertSequence(load, conversion, &made), job);
  if (job.form.compression == Compression::Rle) end.note = CodedSizesLine(made.plainBytes, made.codedBytes);
  return end;
}

// The sequence must check as convertible and the header must be readable before the whole made
// text is compared with it. Each failure ends the check with its own outcome.
JobEnd RunSequenceCheck(const Job& job, JobIo& io) {
  const std::string arrayName = ArrayNameFor(job);
  const SequenceLoad load = LoadSequence(job, arrayName, io);
  const ConversionOutcome checked = CheckSequence(load, job.form);
  if (checked.result != ConversionResult::Converted) return OutcomeEnd(checked, job);
  const TextFile header = ReadTextFile(job.files[1], io);
  if (!header.text) return TextUnreadable(job.files[1], header.problem);
  const SequenceText made = MakeSequenceText(*load.sequence, arrayName, job.form);
  if (!made.text) return OutcomeEnd(OutcomeOf(ConversionResult::LoadFailed, 0, made.problem), job);
  if (*made.text == *header.text) return UpToDate();
  // The texts differ, and ExplainDifference names the picture, count or surrounding words where
  // they part.
  return OutOfDate(job.files[1], ExplainDifference(*load.sequence, job, arrayName, *header.text));
}

}  // namespace strixel

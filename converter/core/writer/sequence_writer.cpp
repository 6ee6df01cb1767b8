/*
 * Turns a sequence of same-sized pictures into C source text: defines, one array of every picture,
 * then tables of wider numbers. MakeSequenceText bounds the sequence and packs each picture with
 * BytesOf. It then either lists the pictures one after another or run-length codes each picture on
 * its own, joining the codes and recording where each starts. Head, Declaration, the body, Tables
 * and SizeCheck are joined in that order. The size check names the defines Head writes, so it goes
 * in only with sizes. WideTablesStart later finds the tables by the same name suffixes that Tables
 * writes.
 */
#include "sequence_writer.h"

#include <algorithm>
#include <new>

#include "c_names.h"
#include "column_bytes.h"
#include "rle.h"

namespace strixel {
namespace {

// Indent of every line after the first in the body; the line separator is "," plus the line end
// plus this.
constexpr std::string_view kUnitIndent = "  ";
// Tables writes these suffixes and WideTablesStart searches for NAME plus suffix plus "[", so both
// always agree.
constexpr std::string_view kOffsetsTable = "_offsets";
constexpr std::string_view kDelaysTable = "_delays_ms";
constexpr std::string_view kTileIndexTable = "_tile_index";
// The sequence's delays are in centiseconds; times 10 gives the milliseconds of _delays_ms, so a
// delay of 7 is written as 70.
constexpr std::uint32_t kMillisecondsPerDelayUnit = 10;

// The line end, "\n" or "\r\n", and the array name that every helper below puts into its text.
struct TextParts {
  std::string lineEnd;
  std::string name;
};

// For the name "logo", "_WIDTH", 8 and "\n" this gives "#define logo_WIDTH 8\n".
std::string Define(const TextParts& parts, std::string_view what, std::uint64_t value) {
  return "#define " + parts.name + std::string(what) + " " + std::to_string(value) + parts.lineEnd;
}

// Hex bytes joined by bare commas; a count of 0 gives an empty string.
std::string ListedBytes(const std::uint8_t* bytes, std::uint64_t count) {
  std::string text;
  for (std::uint64_t at = 0; at < count; ++at) {
    if (at != 0) text += ',';
    text += FormatHexByte(bytes[at]);
  }
  return text;
}

// One picture's bytes in braces, unit after unit on lines of their own, each
// unit braced too in the two-dimensional form.
std::string PictureBody(const std::vector<std::uint8_t>& bytes, const UnitShape& shape, bool braced,
                        std::string_view separator) {
  std::string text = "{";
  // Unit u starts at u * bytesPerUnit, so `bytes` must hold units * bytesPerUnit bytes.
  for (std::uint64_t unit = 0; unit < shape.units; ++unit) {
    if (unit != 0) text += separator;
    if (braced) text += kUnitOpen;
    text += ListedBytes(bytes.data() + unit * shape.bytesPerUnit, shape.bytesPerUnit);
    if (braced) text += kUnitClose;
  }
  return text + "}";
}

// The coded bytes, kCodedBytesPerLine a line, as a single coded picture's.
std::string CodedBody(const std::vector<std::uint8_t>& coded, std::string_view separator) {
  std::string text;
  for (std::size_t at = 0; at < coded.size(); ++at) {
    // A break comes before every byte whose index is a multiple of kCodedBytesPerLine, wherever
    // one picture's code ends and the next begins.
    if (at != 0) text += at % kCodedBytesPerLine == 0 ? separator : std::string_view(",");
    text += FormatHexByte(coded[at]);
  }
  return text;
}

// For offsets {0,5,9} and the name "anim" this gives "static const unsigned long anim_offsets[3] =
// { 0,5,9 };" and a line end.
template <typename Number>
std::string NumberTable(const TextParts& parts, std::string_view type, std::string_view table,
                        const std::vector<Number>& numbers) {
  std::string text = "static const " + std::string(type) + " " + parts.name + std::string(table) + "[" +
                     std::to_string(numbers.size()) + "] = { ";
  for (std::size_t at = 0; at < numbers.size(); ++at) {
    if (at != 0) text += ",";
    text += std::to_string(numbers[at]);
  }
  return text + " };" + parts.lineEnd;
}

// As a single picture's check, from the defines: what one picture decodes
// to, or the whole array's size.
std::string SizeCheck(const TextParts& parts, const DeclarationForm& form, SequenceKind kind) {
  const std::string width = parts.name + "_WIDTH";
  const std::string height = parts.name + "_HEIGHT";
  // Rows round each row up to whole bytes and columns take bands of 8 rows: 10 by 16 gives
  // (10+7)/8*16 = 32 or 10*(16/8) = 20.
  const std::string each =
      form.bytes.layout == ByteLayout::Rows ? "(" + width + " + 7) / 8 * " + height : width + " * (" + height + " / 8)";
  // A coded array's length follows from its code, so only _SIZE, one picture's decoded size, can
  // be checked.
  if (form.compression == Compression::Rle) {
    return "typedef char " + parts.name + "_size_check[" + parts.name + "_SIZE == " + each + " ? 1 : -1];" +
           parts.lineEnd;
  }
  // A mismatch makes the typedef's array size -1, which stops compilation.
  return "typedef char " + parts.name + "_size_check[sizeof(" + parts.name + ") == " + CountName(kind, parts.name) +
         " * (" + each + ") * sizeof(" + form.type + ") ? 1 : -1];" + parts.lineEnd;
}

std::string Head(const TextParts& parts, const PictureSequence& sequence, const DeclarationForm& form,
                 std::uint64_t bytesEach) {
  std::string head;
  if (cnames::IsStdintType(form.type)) head += "#include <stdint.h>" + parts.lineEnd;
  if (form.sizes) {
    head += Define(parts, "_WIDTH", sequence.width);
    head += Define(parts, "_HEIGHT", sequence.height);
  }
  // The count is always defined, since the size check and the decoder's checked call name it.
  head += "#define " + CountName(sequence.kind, parts.name) + " " + std::to_string(sequence.pictures.size()) +
          parts.lineEnd;
  if (!sequence.places.empty()) {
    head += Define(parts, "_TILE_COLUMNS", sequence.columns);
    head += Define(parts, "_TILE_ROWS", sequence.rows);
  }
  // _SIZE is the bytes one picture decodes to, the capacity that strixel_rle.h's callers give.
  if (form.compression == Compression::Rle) head += Define(parts, "_SIZE", bytesEach);
  return head;
}

std::string Declaration(const TextParts& parts, const DeclarationForm& form, const std::string& suffix) {
  std::string text = "static const " + form.type + " " + parts.name + " " + suffix;
  if (!form.attribute.empty()) text += " " + form.attribute;
  return text + " = { ";
}

// The tables after the array: where each code starts, the delays, the
// places of the tiles.
std::string Tables(const TextParts& parts, const PictureSequence& sequence, const DeclarationForm& form,
                   const std::vector<std::uint64_t>& offsets) {
  std::string text;
  // Offsets are collected only when coding, so plain arrays get no offsets table.
  if (!offsets.empty()) text += NumberTable(parts, "unsigned long", kOffsetsTable, offsets);
  if (sequence.kind == SequenceKind::Frames && form.sizes) {
    std::vector<std::uint64_t> delays;
    for (const std::uint32_t delay : sequence.delays)
      delays.push_back(std::uint64_t{delay} * kMillisecondsPerDelayUnit);
    text += NumberTable(parts, "unsigned long", kDelaysTable, delays);
  }
  if (!sequence.places.empty()) text += NumberTable(parts, "short", kTileIndexTable, sequence.places);
  return text;
}

SequenceText Refused(std::string problem) { return {std::nullopt, std::move(problem)}; }

}  // namespace

std::string CountName(SequenceKind kind, std::string_view arrayName) {
  return std::string(arrayName) + (kind == SequenceKind::Frames ? "_FRAME_COUNT" : "_TILE_COUNT");
}

std::size_t WideTablesStart(std::string_view text, std::string_view arrayName) {
  std::size_t start = text.size();
  for (const std::string_view table : {kOffsetsTable, kDelaysTable, kTileIndexTable}) {
    const std::size_t at = text.find(std::string(arrayName) + std::string(table) + "[");
    if (at == std::string_view::npos) continue;
    const std::size_t line = text.rfind('\n', at);
    // Keeps the start of the earliest table's line, or 0 when it sits on the first line.
    start = std::min(start, line == std::string_view::npos ? 0 : line + 1);
  }
  return start;
}

SequenceText MakeSequenceText(const PictureSequence& sequence, std::string_view arrayName,
                              const DeclarationForm& form) {
  const std::uint64_t count = sequence.pictures.size();
  // An empty sequence is refused before ShapeOf or any text is made.
  if (count == 0) return Refused("there is no picture to write");
  if (count > kMostSequencePictures) {
    return Refused(std::to_string(count) + " pictures are more than the " + std::to_string(kMostSequencePictures) +
                   " that one array holds");
  }
  const UnitShape shape = ShapeOf(form.bytes, sequence.width, sequence.height);
  const std::uint64_t bytesEach = shape.units * shape.bytesPerUnit;
  // Comparing count with the limit divided by bytesEach avoids overflowing count * bytesEach. For
  // example, 8192 bytes a picture allows 2048 pictures. A shape of no bytes skips the test rather
  // than dividing by zero.
  if (bytesEach != 0 && count > kMostSequenceBytes / bytesEach) {
    return Refused(std::to_string(count) + " pictures of " + std::to_string(bytesEach) + " bytes are more than the " +
                   std::to_string(kMostSequenceBytes) + " bytes that one array holds");
  }
  // Every string and vector growth below may throw bad_alloc, which becomes a refusal.
  try {
    const TextParts parts{form.lineFeeds ? "\n" : "\r\n", std::string(arrayName)};
    const std::string separator = ",";
    const std::string lineSeparator = separator + parts.lineEnd + std::string(kUnitIndent);
    const bool coded = form.compression == Compression::Rle;
    std::string body;
    std::vector<std::uint8_t> code;
    std::vector<std::uint64_t> offsets;
    for (std::uint64_t at = 0; at < count; ++at) {
      const auto bytes = BytesOf(sequence.pictures[at], form.bytes);
      if (!bytes) return Refused("no memory for the bytes");
      if (coded) {
        // Pushing before appending makes offsets[i] the start of picture i; the push after the
        // loop adds the end, giving COUNT + 1 entries, e.g. codes of 5 and 4 bytes give {0,5,9}.
        offsets.push_back(code.size());
        const auto part = RleEncode(*bytes);
        code.insert(code.end(), part.begin(), part.end());
        continue;
      }
      if (at != 0) body += lineSeparator;
      body += PictureBody(*bytes, shape, form.array == ArrayForm::TwoDimensional, lineSeparator);
    }
    if (coded) {
      offsets.push_back(code.size());
      body = CodedBody(code, lineSeparator);
    }
    // The coded array stays unsized; a plain one is sized [count][bytesEach], or [count] plus the
    // units and bytes in the two-dimensional form.
    const std::string suffix =
        coded ? "[]"
              : "[" + std::to_string(count) + "]" +
                    (form.array == ArrayForm::TwoDimensional ? DeclarationSuffix(ArrayForm::TwoDimensional, shape)
                                                             : "[" + std::to_string(bytesEach) + "]");
    // The tables follow the array's closing brace, which WideTablesStart relies on to cut them
    // off.
    std::string text = Head(parts, sequence, form, bytesEach) + Declaration(parts, form, suffix) + body + " };" +
                       parts.lineEnd + Tables(parts, sequence, form, offsets);
    if (form.sizes) text += SizeCheck(parts, form, sequence.kind);
    // The plain size is count * bytesEach; the coded size is the joined code's length, or the
    // plain size when not coded.
    return {std::move(text), {}, count * bytesEach, coded ? code.size() : count * bytesEach};
  } catch (const std::bad_alloc&) {
    return Refused("no memory for the text");
  }
}

}  // namespace strixel

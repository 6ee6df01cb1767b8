#include <algorithm>
#include <cctype>

#include "file_system.h"
#include "job_inputs.h"
#include "job_modes.h"
#include "path_rules.h"
#include "picture_files.h"
#include "picture_intake.h"
#include "rle.h"
#include "sequence_job.h"
#include "sequence_writer.h"
#include "unpack_bytes.h"

namespace strixel {
namespace {

enum class PictureFileKind { Bmp, Pbm, Png, Preview };

std::optional<PictureFileKind> PictureFileKindOf(const std::string& path) {
  if (path == kStandardStreamName) return PictureFileKind::Preview;
  const std::string_view name = paths::FileNamePart(path);
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string extension(name.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == "bmp") return PictureFileKind::Bmp;
  if (extension == "pbm") return PictureFileKind::Pbm;
  if (extension == "png") return PictureFileKind::Png;
  return std::nullopt;
}

// The width that a define tells: our NAME_WIDTH, or an X bitmap's
// NAME_width beside its NAME_bits array, as other programs write them.
std::optional<std::uint64_t> DefinedWidth(const SourceText& text, const std::string& arrayName) {
  if (const auto defined = text.Define(arrayName + "_WIDTH")) return defined;
  constexpr std::string_view kXbmArray = "_bits";
  if (!arrayName.ends_with(kXbmArray)) return std::nullopt;
  return text.Define(arrayName.substr(0, arrayName.size() - kXbmArray.size()) + "_width");
}

// Without --width: the two-dimensional sizes, then a NAME_WIDTH define. A
// row layout's sizes give only whole bytes, so a define that agrees with
// them tells the exact width.
std::optional<std::uint64_t> WidthOf(const SourceText& text, const ArrayText& array, const Job& job) {
  if (job.width) return *job.width;
  const ByteForm& form = job.form.bytes;
  const auto defined = DefinedWidth(text, array.name);
  if (array.dimensions.size() == 2 && array.dimensions[0] && array.dimensions[1]) {
    if (form.layout != ByteLayout::Rows) return form.columnOrder ? *array.dimensions[0] : *array.dimensions[1];
    const std::uint64_t rowBytes = *array.dimensions[1];
    if (defined && (*defined + 7) / 8 == rowBytes) return defined;
    return rowBytes * 8;
  }
  return defined;
}

std::optional<std::vector<std::uint8_t>> Encode(const BitPicture& picture, PictureFileKind kind, std::string& problem) {
  switch (kind) {
    case PictureFileKind::Bmp: return EncodeBmp(picture);
    case PictureFileKind::Pbm: return EncodePbm(picture);
    case PictureFileKind::Png: return EncodePng(picture, problem);
    case PictureFileKind::Preview: break;
  }
  return std::nullopt;
}

// The bytes that the array stands for: its values, or with --compress what
// their run-length code decodes to, which must be the NAME_SIZE that the
// text defines, when it defines one.
std::optional<std::vector<std::uint8_t>> PlainBytes(const SourceText& text, const ArrayText& array, const Job& job,
                                                    std::string& problem) {
  if (job.form.compression != Compression::Rle) return array.values;
  const auto defined = text.Define(array.name + "_SIZE");
  const RleDecoded decoded =
      RleDecode(array.values, defined ? std::min(*defined, kMostDecodedBytes) : kMostDecodedBytes);
  if (!decoded.bytes) {
    problem = decoded.problem;
    return std::nullopt;
  }
  if (defined && decoded.bytes->size() != *defined) {
    problem = "the code decodes to " + std::to_string(decoded.bytes->size()) + " bytes where " + array.name +
              "_SIZE is " + std::to_string(*defined);
    return std::nullopt;
  }
  return decoded.bytes;
}

// Writing a picture over the text it comes from would lose the text.
std::optional<JobEnd> OverwritesTheText(const std::string& textFile, const std::string& pictureFile,
                                        PictureFileKind kind) {
  if (kind == PictureFileKind::Preview || textFile == kStandardStreamName || !NameSameFile(textFile, pictureFile)) {
    return std::nullopt;
  }
  return FailureEnd(JobStatus::DestinationFailed, "The picture cannot be written", pictureFile, true,
                    "it is the same file as the source");
}

// The picture in a file, or kept in the end to be drawn on standard
// output; false after a failure, which the end then tells.
bool PutPicture(BitPicture picture, PictureFileKind kind, const std::string& pictureFile, JobEnd& end) {
  if (kind == PictureFileKind::Preview) {
    end.decoded.push_back(std::move(picture));
    return true;
  }
  std::string problem;
  const auto file = Encode(picture, kind, problem);
  const FileWrite written =
      file ? ReplaceFileContents(pictureFile, file->data(), file->size()) : FileWrite{false, problem};
  if (!written.written) {
    end = FailureEnd(JobStatus::DestinationFailed, "The picture cannot be written", pictureFile, true, written.problem);
  }
  return written.written;
}

JobEnd Decoded(JobEnd end) {
  end.summary = "Decoded";
  return end;
}

// "anim.png" as "anim-3.png": each picture of several in a file of its own.
std::string NumberedName(const std::string& path, std::uint64_t index) {
  const std::size_t nameStart = path.size() - paths::FileNamePart(path).size();
  const std::size_t dot = path.rfind('.');
  const std::size_t end = dot == std::string::npos || dot < nameStart ? path.size() : dot;
  return path.substr(0, end) + "-" + std::to_string(index) + path.substr(end);
}

// Without --width: NAME_WIDTH, else the sizes of a two-dimensional array
// of several pictures, [COUNT][UNITS][BYTES], as a single picture's.
std::optional<std::uint64_t> SequenceWidthOf(const SourceText& text, const ArrayText& array, const Job& job) {
  ArrayText picture = array;
  if (picture.dimensions.size() == 3) {
    picture.dimensions.erase(picture.dimensions.begin());
  } else {
    picture.dimensions.clear();
  }
  return WidthOf(text, picture, job);
}

// The plain bytes of every picture: coded, each picture's code follows the
// one before, and all of them decode to COUNT times NAME_SIZE.
std::optional<std::vector<std::uint8_t>> SequenceBytes(const SourceText& text, const ArrayText& array, const Job& job,
                                                       std::uint64_t count, std::string& problem) {
  if (job.form.compression != Compression::Rle) return array.values;
  const std::string sizeName = array.name + "_SIZE";
  const auto each = text.Define(sizeName);
  if (!each) {
    problem = text.Defines(sizeName) ? sizeName + " is no whole number that fits in 64 bits"
                                     : "the text does not define " + sizeName;
    return std::nullopt;
  }
  if (*each > kMostDecodedBytes / count) {
    problem = std::to_string(count) + " pictures of " + sizeName + " (" + std::to_string(*each) +
              " bytes) make more than the " + std::to_string(kMostDecodedBytes) + " bytes that are decoded";
    return std::nullopt;
  }
  const std::uint64_t size = *each * count;
  RleDecoded decoded = RleDecode(array.values, size);
  if (decoded.bytes && decoded.bytes->size() != size) {
    decoded.problem = "the code decodes to " + std::to_string(decoded.bytes->size()) + " bytes where " +
                      std::to_string(count) + " pictures of " + array.name + "_SIZE make " + std::to_string(size);
    decoded.bytes.reset();
  }
  problem = decoded.problem;
  return std::move(decoded.bytes);
}

// Each picture of several, as a single one is decoded: a picture file of
// its own with its number in the name, or one preview after another.
JobEnd DecodeSequence(const Job& job, const SourceText& text, const ArrayText& array, std::uint64_t count,
                      PictureFileKind kind) {
  const std::string& textFile = job.files[0];
  std::string problem;
  const auto width = SequenceWidthOf(text, array, job);
  if (!width) return TextUnreadable(textFile, "the text does not tell the width; give it with --width W");
  if (*width == 0 || *width > 0x7FFFFFFF) return TextUnreadable(textFile, "the width is out of range");
  const auto bytes = count == 0 ? std::nullopt : SequenceBytes(text, array, job, count, problem);
  if (!bytes) return TextUnreadable(textFile, count == 0 ? "the text holds no picture" : problem);
  if (bytes->size() % count != 0) {
    return TextUnreadable(textFile, std::to_string(bytes->size()) + " bytes are no whole number of " +
                                        std::to_string(count) + " pictures");
  }
  const std::size_t each = bytes->size() / count;
  // No picture is written while any of them would be written over the text.
  for (std::uint64_t index = 0; index < count; ++index) {
    if (auto refused = OverwritesTheText(textFile, NumberedName(job.files[1], index), kind)) return *refused;
  }
  JobEnd end;
  end.numbered = true;
  for (std::uint64_t index = 0; index < count; ++index) {
    UnpackedPicture unpacked =
        UnpackBytes(std::span(bytes->data() + index * each, each), job.form.bytes, static_cast<std::uint32_t>(*width));
    if (!unpacked.picture) {
      // The pictures before it were shown: they stay in the end.
      JobEnd failed = TextUnreadable(textFile, unpacked.problem);
      failed.decoded = std::move(end.decoded);
      failed.numbered = true;
      return failed;
    }
    if (!PutPicture(std::move(*unpacked.picture), kind, NumberedName(job.files[1], index), end)) return end;
  }
  return Decoded(std::move(end));
}

}  // namespace

JobEnd RunDecode(const Job& job, JobIo& io) {
  const std::string& textFile = job.files[0];
  const std::string& pictureFile = job.files[1];
  const auto kind = PictureFileKindOf(pictureFile);
  if (!kind) return UsageEnd("the picture's name must end in .bmp, .pbm or .png, or be -");
  const TextFile text = ReadTextFile(textFile, io);
  if (!text.text) return TextUnreadable(textFile, text.problem);
  const SourceTextRead read = ReadArraysBesideTables(*text.text);
  if (!read.text) return TextUnreadable(textFile, DescribeProblem(read.problem));
  std::string problem;
  const ArrayText* array = SelectArray(*read.text, job.arrayName, problem);
  if (array == nullptr) return TextUnreadable(textFile, problem);
  if (array->values.empty()) return TextUnreadable(textFile, "the array holds no bytes, so no picture");
  if (const auto count = SequenceCount(*read.text, array->name)) {
    return DecodeSequence(job, *read.text, *array, *count, *kind);
  }
  const auto width = WidthOf(*read.text, *array, job);
  if (!width) return TextUnreadable(textFile, "the text does not tell the width; give it with --width W");
  if (*width == 0 || *width > 0x7FFFFFFF) return TextUnreadable(textFile, "the width is out of range");
  const auto bytes = PlainBytes(*read.text, *array, job, problem);
  if (!bytes) return TextUnreadable(textFile, problem);
  UnpackedPicture unpacked = UnpackBytes(*bytes, job.form.bytes, static_cast<std::uint32_t>(*width));
  if (!unpacked.picture) return TextUnreadable(textFile, unpacked.problem);
  if (auto refused = OverwritesTheText(textFile, pictureFile, *kind)) return *refused;
  JobEnd end;
  if (!PutPicture(std::move(*unpacked.picture), *kind, pictureFile, end)) return end;
  return Decoded(std::move(end));
}

}  // namespace strixel

#include <algorithm>

#include "conversion.h"
#include "job_inputs.h"
#include "job_modes.h"
#include "profiles.h"
#include "rle.h"
#include "sequence_job.h"

namespace strixel {
namespace {

// The options that give the form, the layout always named.
std::string OptionsOf(const ByteForm& form) {
  std::string options = form.layout == ByteLayout::Rows ? "--layout rows" : "--layout columns";
  if (form.columnOrder) options += " --column-order";
  if (form.msbFirst) options += " --msb-first";
  if (form.invert) options += " --invert";
  return options;
}

// The form's options and, when asked, the profiles that write it:
// "--layout rows --msb-first (profiles: u8g2-bitmap, adafruit-bitmap)";
// "--compress rle" after the form's options for coded bytes.
std::string FoundLine(const ByteForm& form, bool coded, bool nameProfiles) {
  std::string line = OptionsOf(form);
  if (coded) line += " --compress rle";
  const std::vector<std::string_view> profiles = nameProfiles ? ProfilesOf(form) : std::vector<std::string_view>{};
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    line += i == 0 ? " (profiles: " : ", ";
    line += profiles[i];
  }
  if (!profiles.empty()) line += ")";
  return line;
}

// Bytes that differ, each byte that one side has and the other lacks
// counted as one.
std::uint64_t DifferingBytes(const std::vector<std::uint8_t>& made, const std::vector<std::uint8_t>& there) {
  const std::size_t common = std::min(made.size(), there.size());
  std::uint64_t differing = std::max(made.size(), there.size()) - common;
  for (std::size_t i = 0; i < common; ++i) differing += made[i] != there[i];
  return differing;
}

// A form's bytes beside the text's, and how far apart they are.
struct Candidate {
  ByteForm form;
  std::uint64_t differing = 0;
  std::uint64_t made = 0;
};

std::string Closest(const Candidate& closest, std::uint64_t held) {
  if (closest.made != held) {
    return "the closest is " + OptionsOf(closest.form) + ", which makes " + std::to_string(closest.made) +
           " bytes where the text holds " + std::to_string(held);
  }
  return "the closest is " + OptionsOf(closest.form) + ", with " + std::to_string(closest.differing) + " of " +
         std::to_string(held) + " bytes different";
}

std::string NoFormFits(std::uint32_t height) {
  return "no byte form fits a picture " + std::to_string(height) + " rows high";
}

// The bytes a run-length coded array stands for: a text that defines
// NAME_SIZE, each picture's (one, or the count of frames or tiles), and
// whose values decode to exactly that many for all. Nothing for any other.
std::optional<std::vector<std::uint8_t>> CodedArrayBytes(const SourceText& text, const ArrayText& array) {
  const auto each = text.Define(array.name + "_SIZE");
  const std::uint64_t count = SequenceCount(text, array.name).value_or(1);
  if (!each || count == 0 || *each > kMostDecodedBytes / count) return std::nullopt;
  const std::uint64_t size = *each * count;
  RleDecoded decoded = RleDecode(array.values, size);
  if (!decoded.bytes || decoded.bytes->size() != size) return std::nullopt;
  return std::move(decoded.bytes);
}

// Every byte form whose bytes, as `bytesOf` makes them, are the text's (or,
// when none is and the array is run-length coded, what its code decodes
// to), or the closest one; pictures `height` rows high.
template <typename BytesOfForm>
JobEnd DetectForms(const Job& job, JobIo& io, std::uint32_t height, BytesOfForm bytesOf) {
  const std::string& textFile = job.files[1];
  const TextFile text = ReadTextFile(textFile, io);
  const SourceTextRead read = text.text ? ReadArraysBesideTables(*text.text) : SourceTextRead{};
  std::string problem = text.text ? DescribeProblem(read.problem) : text.problem;
  const ArrayText* array = read.text ? SelectArray(*read.text, job.arrayName, problem) : nullptr;
  if (array == nullptr) return TextUnreadable(textFile, problem);
  const auto compare = [&](const std::vector<std::uint8_t>& there, bool coded, JobEnd& end) {
    std::optional<Candidate> closest;
    for (const ByteForm& form : EveryByteForm()) {
      if (NeedsWholeBands(form) && height % kRowsPerBand != 0) continue;
      const auto made = bytesOf(form);
      if (!made) continue;
      const std::uint64_t differing = DifferingBytes(*made, there);
      if (differing == 0) end.found.push_back(FoundLine(form, coded, job.nameProfiles));
      if (!closest || differing < closest->differing) closest = Candidate{form, differing, made->size()};
    }
    return closest;
  };
  JobEnd end;
  std::optional<Candidate> closest = compare(array->values, false, end);
  if (!end.found.empty()) return end;
  const auto decoded = CodedArrayBytes(*read.text, *array);
  if (decoded) {
    closest = compare(*decoded, true, end);
    if (!end.found.empty()) return end;
  }
  const std::uint64_t held = decoded ? decoded->size() : array->values.size();
  std::string reason = closest ? Closest(*closest, held) : NoFormFits(height);
  if (decoded) reason = "its run-length code decodes to " + std::to_string(held) + " bytes; " + reason;
  return FailureEnd(JobStatus::Differs, "No byte form gives these bytes", textFile, false, std::move(reason));
}

}  // namespace

JobEnd RunDetect(const Job& job, JobIo& io) {
  if (AsksForSequence(job)) {
    const SequenceLoad load = LoadSequence(job, "x", io);
    if (!load.sequence) return OutcomeEnd(load.refusal, job);
    return DetectForms(job, io, load.sequence->height,
                       [&load](const ByteForm& form) { return SequenceBytes(*load.sequence, form); });
  }
  const std::string& pictureFile = job.files[0];
  PictureLoad load = LoadJobPicture(job, pictureFile, "x", io);
  if (!load.picture || !load.picture->oneBit) return OutcomeEnd(CheckConvertible(load, "x", job.form), job);
  io.Loaded(*load.picture);
  const SourcePicture& picture = *load.picture;
  return DetectForms(job, io, picture.height, [&picture](const ByteForm& form) { return BytesOf(picture, form); });
}

}  // namespace strixel

#include <optional>

#include "bundle_conversion.h"
#include "coded_writer.h"
#include "job_inputs.h"
#include "job_modes.h"
#include "text_comparison.h"

// strixel-cli --output HEADER SOURCE...: each source as one conversion of it
// would make its array, all into one header, and --check of such a header.
namespace strixel {
namespace {

BundleRequest BundleRequestOf(const Job& job) {
  BundleRequest bundle;
  bundle.destinationFileName = *job.output;
  bundle.form = job.form;
  bundle.tableName = job.tableName;
  for (const std::string& source : job.files) bundle.pictures.push_back({source, ArrayNameOfFile(source)});
  return bundle;
}

// The job as a conversion of the one picture `index` into the header
// would be: its outcome is shown with the same words and exit status.
Job SingleJobOf(const Job& job, std::size_t index) {
  Job single = job;
  single.files = {job.files[std::min(index, job.files.size() - 1)], *job.output};
  single.output.reset();
  return single;
}

// Two sources that would make one array name are refused before anything
// is read, naming both.
std::optional<std::string> NameClashProblem(const BundleRequest& bundle) {
  const auto clash = FindNameClash(bundle);
  if (!clash) return std::nullopt;
  const BundlePicture& first = bundle.pictures[clash->first];
  const std::string name = "'" + first.arrayName + "'";
  if (clash->first == clash->second) {
    return first.sourceFileName + " makes the array name " + name + ", which --table " + *bundle.tableName +
           " declares too";
  }
  return first.sourceFileName + " and " + bundle.pictures[clash->second].sourceFileName + " both make the array name " +
         name;
}

// Loads each picture when its turn comes, as a conversion of it alone
// would, and shows what that shows of it before the text is made.
class PictureLoading {
 public:
  PictureLoading(const Job& job, const BundleRequest& bundle, JobIo& io) : job_(job), bundle_(bundle), io_(io) {}

  PictureLoad operator()(std::size_t index) {
    const BundlePicture& picture = bundle_.pictures[index];
    WarnOfArrayName(picture.arrayName, io_);
    PictureLoad load = LoadJobPicture(job_, picture.sourceFileName, picture.arrayName, io_);
    if (load.picture && load.picture->oneBit) io_.Loaded(*load.picture);
    AddCodedSizes(load);
    return load;
  }

  // "rle: 1024 bytes coded in 180 (17.6%)" for all the coded arrays together.
  std::string CodedSizesNote() const {
    if (job_.form.compression != Compression::Rle || !coded_) return {};
    return CodedSizesLine(coded_->plain, coded_->coded);
  }

 private:
  void AddCodedSizes(const PictureLoad& load) {
    if (job_.form.compression != Compression::Rle || !load.picture || !load.picture->oneBit) return;
    const auto sizes = CodedSizesOf(*load.picture, job_.form.bytes);
    if (!sizes) return;
    if (!coded_) coded_.emplace();
    coded_->plain += sizes->plain;
    coded_->coded += sizes->coded;
  }

  const Job& job_;
  const BundleRequest& bundle_;
  JobIo& io_;
  std::optional<CodedSizes> coded_;
};

// Why a header that holds every array up to `picture` differs from there on.
std::string ExplainBundleDifference(const Job& job, const BundleRequest& bundle, std::size_t picture,
                                    std::string_view text, JobIo& io) {
  if (picture == bundle.pictures.size()) return "the text differs after the last array (the table, the end)";
  const BundlePicture& differing = bundle.pictures[picture];
  const std::string declared = DeclaredArrayName(differing.arrayName, job.form);
  const std::string source = ShownFileName(differing.sourceFileName, false);
  const SourceTextRead read = ReadSourceText(text);
  if (read.text && read.text->Find(declared) == nullptr) return "holds no array named '" + declared + "' for " + source;
  // The table is no array to the reader: the header's arrays are the pictures'.
  if (read.text && picture < read.text->arrays.size() && read.text->arrays[picture].name != declared) {
    return "holds '" + read.text->arrays[picture].name + "' where " + source + "'s '" + declared + "' belongs";
  }
  // The picture was let go once its text was compared; it loaded then.
  PictureLoad load = LoadJobPicture(job, differing.sourceFileName, differing.arrayName, io);
  if (!load.picture) return "the text differs";
  return ExplainDifference(*load.picture, job.form.bytes, declared, differing.sourceFileName, text);
}

}  // namespace

JobEnd RunConvertBundle(const Job& job, JobIo& io, ConversionProgress& progress) {
  const BundleRequest bundle = BundleRequestOf(job);
  if (auto problem = NameClashProblem(bundle)) return UsageEnd(*problem);
  PictureLoading loading(job, bundle, io);
  const BundleOutcome outcome = ConvertBundle(bundle, std::ref(loading), &progress);
  JobEnd end = OutcomeEnd(outcome.outcome, SingleJobOf(job, outcome.picture));
  end.note = loading.CodedSizesNote();
  return end;
}

JobEnd RunCheckBundle(const Job& job, JobIo& io) {
  const BundleRequest bundle = BundleRequestOf(job);
  if (auto problem = NameClashProblem(bundle)) return UsageEnd(*problem);
  const TextFile header = ReadTextFile(*job.output, io);
  if (!header.text) return TextUnreadable(*job.output, header.problem);
  PictureLoading loading(job, bundle, io);
  ComparingSink sink(*header.text);
  const BundleOutcome outcome = WriteBundle(bundle, std::ref(loading), sink);
  const bool converted = outcome.outcome.result == ConversionResult::Converted;
  if (converted && sink.Same()) return UpToDate();
  if (!converted && !sink.Differs()) return OutcomeEnd(outcome.outcome, SingleJobOf(job, outcome.picture));
  return OutOfDate(*job.output, ExplainBundleDifference(job, bundle, outcome.picture, *header.text, io));
}

}  // namespace strixel

#include <optional>

#include "bundle_conversion.h"
#include "cli_inputs.h"
#include "cli_messages.h"
#include "cli_modes.h"
#include "coded_writer.h"
#include "progress_line.h"
#include "rle.h"
#include "strixel_cli.h"
#include "terminal_text.h"
#include "text_comparison.h"

// strixel-cli --output HEADER SOURCE...: each source as one conversion of it
// would make its array, all into one header, and --check of such a header.
namespace strixel {
namespace {

BundleRequest BundleRequestOf(const CliRequest& request) {
  BundleRequest bundle;
  bundle.destinationFileName = *request.output;
  bundle.form = request.form;
  bundle.tableName = request.tableName;
  for (const std::string& source : request.files) bundle.pictures.push_back({source, ArrayNameOfFile(source)});
  return bundle;
}

// The request as a conversion of the one picture `index` into the header
// would be: its outcome is shown with the same words and exit status.
CliRequest SingleRequestOf(const CliRequest& request, std::size_t index) {
  CliRequest single = request;
  single.files = {request.files[std::min(index, request.files.size() - 1)], *request.output};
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

int RefuseClash(const std::string& problem, cli::CommandIo& io) {
  io.WriteStandardError(std::string(kProgramName) + ": " + terminal::Printable(problem) + "\n" + std::string(kTryHelp));
  return kExitUsage;
}

// Loads each picture when its turn comes, as a conversion of it alone
// would, and shows what that shows of it before the text is made.
class PictureLoading {
 public:
  PictureLoading(const CliRequest& request, const BundleRequest& bundle, cli::CommandIo& io)
      : request_(request), bundle_(bundle), io_(io) {}

  PictureLoad operator()(std::size_t index) {
    const BundlePicture& picture = bundle_.pictures[index];
    WarnOfArrayName(picture.arrayName, io_);
    PictureLoad load = LoadSourcePicture(request_, picture.sourceFileName, picture.arrayName, io_);
    ShowPreview(load, request_.preview, io_);
    AddCodedSizes(load);
    return load;
  }

  // "rle: 1024 bytes coded in 180 (17.6%)" for all the coded arrays together.
  std::optional<std::string> CodedSizesLine() const {
    if (request_.quiet || request_.form.compression != Compression::Rle || !coded_) return std::nullopt;
    return "rle: " + std::to_string(coded_->plain) + " bytes coded in " + std::to_string(coded_->coded) + " (" +
           RleRatioText(coded_->plain, coded_->coded) + ")\n";
  }

 private:
  void AddCodedSizes(const PictureLoad& load) {
    if (request_.form.compression != Compression::Rle || !load.picture || !load.picture->oneBit) return;
    const auto sizes = CodedSizesOf(*load.picture, request_.form.bytes);
    if (!sizes) return;
    if (!coded_) coded_.emplace();
    coded_->plain += sizes->plain;
    coded_->coded += sizes->coded;
  }

  const CliRequest& request_;
  const BundleRequest& bundle_;
  cli::CommandIo& io_;
  std::optional<CodedSizes> coded_;
};

// Why a header that holds every array up to `picture` differs from there on.
std::string ExplainBundleDifference(const CliRequest& request, const BundleRequest& bundle, std::size_t picture,
                                    std::string_view text, cli::CommandIo& io) {
  if (picture == bundle.pictures.size()) return "the text differs after the last array (the table, the end)";
  const BundlePicture& differing = bundle.pictures[picture];
  const std::string declared = DeclaredArrayName(differing.arrayName, request.form);
  const std::string source = ShownFileName(differing.sourceFileName, false);
  const SourceTextRead read = ReadSourceText(text);
  if (read.text && read.text->Find(declared) == nullptr) return "holds no array named '" + declared + "' for " + source;
  // The table is no array to the reader: the header's arrays are the pictures'.
  if (read.text && picture < read.text->arrays.size() && read.text->arrays[picture].name != declared) {
    return "holds '" + read.text->arrays[picture].name + "' where " + source + "'s '" + declared + "' belongs";
  }
  // The picture was let go once its text was compared; it loaded then.
  PictureLoad load = LoadSourcePicture(request, differing.sourceFileName, differing.arrayName, io);
  if (!load.picture) return "the text differs";
  return ExplainDifference(*load.picture, request.form.bytes, declared, differing.sourceFileName, text);
}

}  // namespace

int RunConvertBundle(const CliRequest& request, cli::CommandIo& io, ConversionProgress& progress) {
  const BundleRequest bundle = BundleRequestOf(request);
  if (auto problem = NameClashProblem(bundle)) return RefuseClash(*problem, io);
  PictureLoading loading(request, bundle, io);
  BundleOutcome outcome;
  {
    std::optional<ProgressLine> line;
    if (request.progress && io.StandardErrorIsTerminal()) line.emplace(progress, io);
    outcome = ConvertBundle(bundle, std::ref(loading), &progress);
  }
  const auto codedSizes = loading.CodedSizesLine();
  if (codedSizes && outcome.outcome.result == ConversionResult::Converted) io.WriteStandardError(*codedSizes);
  return ShowConversionOutcome(outcome.outcome, SingleRequestOf(request, outcome.picture), io);
}

int RunCheckBundle(const CliRequest& request, cli::CommandIo& io) {
  const BundleRequest bundle = BundleRequestOf(request);
  if (auto problem = NameClashProblem(bundle)) return RefuseClash(*problem, io);
  const TextFile header = ReadTextFile(*request.output, io);
  if (!header.text) {
    ShowFailure(io, "The text cannot be read", *request.output, false, header.problem);
    return kExitTextUnreadable;
  }
  PictureLoading loading(request, bundle, io);
  ComparingSink sink(*header.text);
  const BundleOutcome outcome = WriteBundle(bundle, std::ref(loading), sink);
  const bool converted = outcome.outcome.result == ConversionResult::Converted;
  if (converted && sink.Same()) {
    if (!request.quiet) io.WriteStandardError("Up to date\n");
    return kExitConverted;
  }
  if (!converted && !sink.Differs()) {
    return ShowConversionOutcome(outcome.outcome, SingleRequestOf(request, outcome.picture), io);
  }
  ShowFailure(io, "Out of date", *request.output, false,
              ExplainBundleDifference(request, bundle, outcome.picture, *header.text, io));
  return kExitDiffers;
}

}  // namespace strixel

#include "strixel_cli.h"

#include <cstring>
#include <optional>

#include "job_report.h"
#include "progress_line.h"
#include "run_job.h"
#include "strixel_options.h"
#include "terminal_preview.h"
#include "terminal_text.h"
#include "version.h"

namespace strixel {
namespace {

// The declaration for DEST "-", written as it is made.
class StandardOutputText : public TextSink {
 public:
  explicit StandardOutputText(cli::CommandIo& io) : io_(io) {}
  bool Write(const char* data, std::size_t size) override {
    return io_.WriteStandardOutput(std::string_view(data, size)) == 0;
  }
  std::string Problem() const override { return std::strerror(io_.StandardOutputError()); }

 private:
  cli::CommandIo& io_;
};

// The job's surroundings on a terminal: the standard streams, warnings as
// they arise, and the picture and the progress line once it is loaded.
class TerminalJobIo : public JobIo {
 public:
  TerminalJobIo(const CliRequest& request, cli::CommandIo& io, ConversionProgress& progress)
      : request_(request), io_(io), progress_(progress), standardOutput_(io) {}

  FileRead ReadStandardInput(std::uint64_t mostBytes) override {
    cli::InputRead read = io_.ReadStandardInput(mostBytes);
    if (read.tooLarge)
      return {std::nullopt, "more than " + std::to_string(mostBytes) + " bytes, the most that is read"};
    if (!read.text) return {std::nullopt, read.reason};
    return {std::vector<std::uint8_t>(read.text->begin(), read.text->end()), {}};
  }
  TextSink* StandardOutput() override { return &standardOutput_; }
  void Warn(const std::string& warning) override { io_.WriteStandardError(WarningText(warning)); }
  void Loaded(const SourcePicture& picture) override {
    if (request_.preview != PreviewStyle::None) {
      const auto black = [&picture](std::uint32_t x, std::uint32_t y) {
        return picture.PixelColour(x, y) == SourcePicture::kBlack;
      };
      io_.WriteStandardError(DrawPreview(picture.width, picture.height, black, request_.preview));
    }
    if (request_.progress && !line_ && io_.StandardErrorIsTerminal()) line_.emplace(progress_, io_);
  }
  // The progress line ends before the outcome is shown.
  void EndProgress() { line_.reset(); }

 private:
  const CliRequest& request_;
  cli::CommandIo& io_;
  ConversionProgress& progress_;
  StandardOutputText standardOutput_;
  std::optional<ProgressLine> line_;
};

// What the end puts on standard output: the forms found, or the pictures
// decoded for "-".
void ShowOutput(const JobEnd& end, cli::CommandIo& io) {
  if (!end.found.empty()) io.WriteStandardOutput(FoundText(end));
  for (std::size_t index = 0; index < end.decoded.size(); ++index) {
    const BitPicture& picture = end.decoded[index];
    if (end.numbered) io.WriteStandardOutput(std::to_string(index) + ":\n");
    const auto black = [&picture](std::uint32_t x, std::uint32_t y) { return picture.Black(x, y); };
    io.WriteStandardOutput(DrawPreview(picture.width, picture.height, black, PreviewStyle::Blocks));
  }
}

int RunRequest(const CliRequest& request, cli::CommandIo& io, ConversionProgress& progress) {
  if (request.help) {
    io.WriteStandardOutput(HelpText());
    return kExitConverted;
  }
  if (request.version) {
    io.WriteStandardOutput(std::string(kProgramName) + " " + STRIXEL_VERSION + "\n");
    return kExitConverted;
  }
  TerminalJobIo jobIo(request, io, progress);
  const JobEnd end = RunJob(request.job, jobIo, progress);
  jobIo.EndProgress();
  ShowOutput(end, io);
  io.WriteStandardError(EndText(end, request.quiet));
  return static_cast<int>(end.status);
}

}  // namespace

int RunStrixelCli(const std::vector<std::string_view>& arguments, cli::CommandIo& io) {
  ConversionProgress progress;
  const ParsedArguments parsed = ParseArguments(arguments);
  if (!parsed.request) {
    io.WriteStandardError(EndText(UsageEnd(parsed.problem), false));
    return kExitUsage;
  }
  const int exitCode = RunRequest(*parsed.request, io, progress);
  // What went to standard output is part of the work: a failure to write it
  // fails the run. A declaration for DEST "-" has said so already.
  const int error = io.StandardOutputError();
  if (error == 0 || exitCode == kExitDestinationFailed) return exitCode;
  io.WriteStandardError(std::string(kProgramName) + ": cannot write standard output: " + std::strerror(error) + "\n");
  return kExitDestinationFailed;
}

}  // namespace strixel

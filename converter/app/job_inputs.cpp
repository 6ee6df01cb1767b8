#include "job_inputs.h"

#include "file_system.h"
#include "picture_intake.h"

namespace strixel {
namespace {

// Standard input's bytes, with the reason in the converter's words.
FileRead ReadStandardInput(JobIo& io) { return io.ReadStandardInput(kMostBytesReadWhole); }

// The source request and the intake for it, then `load` with them; the
// failure of reading standard input as `failed` makes it.
template <typename Load, typename Failed>
auto LoadWithIntake(const Job& job, const std::string& source, const std::string& arrayName, JobIo& io, Load load,
                    Failed failed) {
  SourceRequest sourceRequest{source, std::nullopt, job.intake, arrayName, job.form};
  if (source == kStandardStreamName) {
    // Standard input has no name to take the kind from: without intake
    // options it is read as a bitmap.
    FileRead read = ReadStandardInput(io);
    if (!read.contents) return failed(read.problem);
    sourceRequest.bytes = std::move(read.contents);
  }
  ModuleIntake intake;
  std::string problem;
  const bool found = !job.intake.anyPicture || intake.Found(problem);
  return load(std::move(sourceRequest), found ? &intake : nullptr, problem);
}

}  // namespace

PictureLoad LoadJobPicture(const Job& job, const std::string& source, const std::string& arrayName, JobIo& io) {
  return LoadWithIntake(
      job, source, arrayName, io,
      [](SourceRequest load, PictureIntake* intake, const std::string& problem) {
        return LoadSource(std::move(load), intake, problem);
      },
      [](const std::string& problem) {
        return PictureLoad{std::nullopt, problem};
      });
}

FramesLoad LoadJobFrames(const Job& job, const std::string& source, const std::string& arrayName, JobIo& io) {
  return LoadWithIntake(
      job, source, arrayName, io,
      [](SourceRequest load, PictureIntake* intake, const std::string& problem) {
        return LoadSourceFrames(std::move(load), intake, problem);
      },
      [](const std::string& problem) {
        return FramesLoad{std::nullopt, {}, problem};
      });
}

TextFile ReadTextFile(const std::string& path, JobIo& io) {
  FileRead read = path == kStandardStreamName ? ReadStandardInput(io) : ReadWholeFile(path, kMostBytesReadWhole);
  if (!read.contents) return {std::nullopt, read.problem};
  return {std::string(read.contents->begin(), read.contents->end()), {}};
}

const ArrayText* SelectArray(const SourceText& text, const std::optional<std::string>& name, std::string& problem) {
  if (!name) return &text.arrays.front();
  if (const ArrayText* array = text.Find(*name)) return array;
  problem = "no array named '" + *name + "'";
  return nullptr;
}

}  // namespace strixel

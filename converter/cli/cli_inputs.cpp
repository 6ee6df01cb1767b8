#include "cli_inputs.h"

#include "array_name.h"
#include "c_names.h"
#include "cli_messages.h"
#include "file_system.h"
#include "path_rules.h"
#include "picture_intake.h"

namespace strixel {
namespace {

// A name for the array when neither file has one.
constexpr std::string_view kFallbackArrayName = "picture";

// Standard input's bytes, with the reason in the converter's words.
FileRead ReadStandardInput(cli::CommandIo& io) {
  cli::InputRead read = io.ReadStandardInput(kMostBytesReadWhole);
  if (read.tooLarge)
    return {std::nullopt, "more than " + std::to_string(kMostBytesReadWhole) + " bytes, the most that is read"};
  if (!read.text) return {std::nullopt, read.reason};
  return {std::vector<std::uint8_t>(read.text->begin(), read.text->end()), {}};
}

// The source request and the intake for it, then `load` with them; the
// failure of reading standard input as `failed` makes it.
template <typename Load, typename Failed>
auto LoadWithIntake(const CliRequest& request, const std::string& source, const std::string& arrayName,
                    cli::CommandIo& io, Load load, Failed failed) {
  SourceRequest sourceRequest{source, std::nullopt, request.intake, arrayName, request.form};
  if (source == kStandardStreamName) {
    // Standard input has no name to take the kind from: without intake
    // options it is read as a bitmap.
    FileRead read = ReadStandardInput(io);
    if (!read.contents) return failed(read.problem);
    sourceRequest.bytes = std::move(read.contents);
  }
  ModuleIntake intake;
  std::string problem;
  const bool found = !request.intake.anyPicture || intake.Found(problem);
  return load(std::move(sourceRequest), found ? &intake : nullptr, problem);
}

}  // namespace

PictureLoad LoadSourcePicture(const CliRequest& request, const std::string& source, const std::string& arrayName,
                              cli::CommandIo& io) {
  return LoadWithIntake(
      request, source, arrayName, io,
      [](SourceRequest load, PictureIntake* intake, const std::string& problem) {
        return LoadSource(std::move(load), intake, problem);
      },
      [](const std::string& problem) {
        return PictureLoad{std::nullopt, problem};
      });
}

FramesLoad LoadSourceFrames(const CliRequest& request, const std::string& source, const std::string& arrayName,
                            cli::CommandIo& io) {
  return LoadWithIntake(
      request, source, arrayName, io,
      [](SourceRequest load, PictureIntake* intake, const std::string& problem) {
        return LoadSourceFrames(std::move(load), intake, problem);
      },
      [](const std::string& problem) {
        return FramesLoad{std::nullopt, {}, problem};
      });
}

std::string ArrayNameOfFile(const std::string& path) {
  // A name taken from a file name is made one that C takes: the user did
  // not write it, and it goes into code.
  std::string derived;
  if (path != kStandardStreamName) derived = cnames::IdentifierOf(DeriveArrayName(path, paths::kSeparators));
  return derived.empty() ? std::string(kFallbackArrayName) : derived;
}

std::string ArrayNameFor(const CliRequest& request) {
  if (request.arrayName) return *request.arrayName;
  const std::string& destination = request.files[1];
  return ArrayNameOfFile(destination != kStandardStreamName ? destination : request.files[0]);
}

TextFile ReadTextFile(const std::string& path, cli::CommandIo& io) {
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

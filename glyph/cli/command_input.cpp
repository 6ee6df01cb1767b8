// What every command shares: its input, and how its messages name things.
#include "cli_commands.h"
#include "glyphwright_cli.h"

namespace glyphwright {

// Every message that reaches standard error goes through here, so each one starts with the
// program's name.
std::string ProgramMessage(const std::string& problem) { return "glyphwright-cli: " + problem; }

std::string InputName(const std::optional<std::string>& file) {
  return !file || *file == kStandardInputName ? "standard input" : *file;
}

std::optional<std::string> ReadInput(const std::optional<std::string>& file, cli::CommandIo& io,
                                     CommandResult& result) {
  // Both sources stop at kMostInputBytes. When the read fails, the outcome carries the reason
  // instead of the text.
  cli::InputRead outcome = !file || *file == kStandardInputName ? io.ReadStandardInput(kMostInputBytes)
                                                                : io.ReadFile(*file, kMostInputBytes);
  // On failure the message and kExitUsage go into the caller's result, and the function returns
  // nothing. The caller only has to return that result.
  if (!outcome.text) {
    result.messages.push_back(ProgramMessage("cannot read " + InputName(file) + ": " + outcome.reason));
    result.exitCode = kExitUsage;
  }
  return std::move(outcome.text);
}

std::optional<FontInput> ReadFontInput(const std::optional<std::string>& file, cli::CommandIo& io,
                                       CommandResult& result) {
  // Only a named file is tried as a mapping. If the mapping fails, the code falls through to an
  // ordinary read, and that read's failure, if any, is what gets reported. Standard input is
  // always read into text.
  if (file && *file != kStandardInputName) {
    if (auto mapped = io.MapFile(*file, kMostInputBytes)) return FontInput{std::move(mapped), {}};
  }
  auto text = ReadInput(file, io, result);
  if (!text) return std::nullopt;
  return FontInput{std::nullopt, std::move(*text)};
}

}  // namespace glyphwright

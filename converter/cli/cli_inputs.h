#pragma once

#include <optional>
#include <string>

#include "array_text.h"
#include "cli_options.h"
#include "command_io.h"
#include "picture_loader.h"

// What strixel-cli reads: the source picture, the texts of --check,
// --detect and --decode and the array in them, and the array's name.
namespace strixel {

// The source as the conversion reads it: a one-bit BMP by its name's
// extension, or with intake options any picture the intake knows. The array
// name goes into the limit on the text that a bitmap file may make.
PictureLoad LoadSourcePicture(const CliRequest& request, const std::string& source, const std::string& arrayName,
                              cli::CommandIo& io);

// The frames of --frames, as LoadSourcePicture loads one.
FramesLoad LoadSourceFrames(const CliRequest& request, const std::string& source, const std::string& arrayName,
                            cli::CommandIo& io);
// The array name that a file's name gives: its file name less its
// extension, made a C identifier, or "picture" when nothing of it is left.
std::string ArrayNameOfFile(const std::string& path);

// The array name: --name, else the destination's file name less its
// extension, else the source's.
std::string ArrayNameFor(const CliRequest& request);

struct TextFile {
  std::optional<std::string> text;
  std::string problem;
};

// A text file, or standard input for "-".
TextFile ReadTextFile(const std::string& path, cli::CommandIo& io);

// The array named, or the first; nothing, and why, when there is none.
const ArrayText* SelectArray(const SourceText& text, const std::optional<std::string>& name, std::string& problem);

}  // namespace strixel

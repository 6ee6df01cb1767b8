#pragma once

#include <optional>
#include <string>

#include "array_text.h"
#include "job.h"
#include "job_io.h"
#include "picture_loader.h"
#include "source_loader.h"

// What a job reads: the source picture or its frames, the texts of --check,
// --detect and --decode and the array in them.
namespace strixel {

// The source as the conversion reads it: a one-bit BMP by its name's
// extension, or with intake options any picture the intake knows. The array
// name goes into the limit on the text that a bitmap file may make.
PictureLoad LoadJobPicture(const Job& job, const std::string& source, const std::string& arrayName, JobIo& io);

// The frames of --frames, as LoadJobPicture loads one.
FramesLoad LoadJobFrames(const Job& job, const std::string& source, const std::string& arrayName, JobIo& io);

// Coded arrays decode to no more than this: a picture of 2^31 pixels,
// eight times the intake's limit.
inline constexpr std::uint64_t kMostDecodedBytes = std::uint64_t{1} << 28;

struct TextFile {
  std::optional<std::string> text;
  std::string problem;
};

// A text file, or standard input for "-".
TextFile ReadTextFile(const std::string& path, JobIo& io);

// The array named, or the first; nothing, and why, when there is none.
const ArrayText* SelectArray(const SourceText& text, const std::optional<std::string>& name, std::string& problem);

}  // namespace strixel

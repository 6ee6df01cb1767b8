#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "declaration_layout.h"
#include "declaration_writer.h"
#include "messages.h"
#include "picture_loader.h"
#include "progress.h"
#include "text_sink.h"

namespace strixel {

// The longest destination name that the window takes: the 260 characters
// of a path on the system it was first made for, less its terminating zero.
inline constexpr std::size_t kMostDestinationCharacters = 259;

// A bitmap file may not make a text vastly larger than itself: a file of a
// few bytes can describe a picture no pixel wide and two billion high. A
// real one-bit picture makes at most about 7 bytes of text for each of its
// file's bytes, so the bound leaves room, and the allowance keeps the small
// pictures that hold no pixel at all.
inline constexpr std::uint64_t kMostTextBytesPerFileByte = 16;
inline constexpr std::uint64_t kTextAllowance = 4096;
// A compressed file may hold this many times its size in pixel bytes:
// deflate, the strongest coder of the pictures read, makes at most one byte
// of 1032, and none of the others comes near it.
inline constexpr std::uint64_t kMostExpansion = 1032;

// One conversion: the picture, where its text goes, what it is named and how
// it looks.
struct ConversionRequest {
  std::string sourceFileName;
  std::string destinationFileName;
  TextSink* destinationSink = nullptr;  // in place of the destination file, such as standard output
  std::string arrayName;
  DeclarationForm form;
};

// Loads, checks and converts the picture and writes its declaration. The
// text is written in pieces as it is made, so nothing big is held, and no
// file is touched before the checks have passed.
ConversionOutcome ConvertPicture(const ConversionRequest& request, ConversionProgress* progress = nullptr);

ConversionOutcome ConvertPicture(const std::string& sourceFileName, const std::string& destinationFileName,
                                 const std::string& arrayName, ArrayForm form, ConversionProgress* progress = nullptr);

// The same for a picture that the caller loaded in its own way.
ConversionOutcome ConvertLoadedPicture(PictureLoad load, const ConversionRequest& request,
                                       ConversionProgress* progress = nullptr);

// Whether the destination names the source file, which its text would replace.
bool DestinationIsSource(const ConversionRequest& request);

// A text made whole, written to the destination file (replaced only once
// all of it is written) or its sink.
ConversionOutcome WriteWholeText(std::string_view text, const ConversionRequest& request);

// Why a picture from a bitmap file may not be converted in this form: its
// text would dwarf its file. Nothing when it may, or when it has no file.
std::optional<std::string> TextTooLarge(const SourcePicture& picture, const std::string& arrayName,
                                        const DeclarationForm& form);

// The checks a loaded picture must pass before its text is made; Converted
// when it may be.
ConversionOutcome CheckConvertible(const PictureLoad& load, const std::string& arrayName, const DeclarationForm& form);

// Why a destination file may not be written to: no name, or one longer
// than the window takes. Nothing when it may.
std::optional<std::string> DestinationNameProblem(const std::string& destinationFileName);

// The outcome of writing the picture's text to a sink, which says why it
// failed when it did.
ConversionOutcome OutcomeOfWrite(WriteResult result, const std::string& sinkProblem, const SourcePicture& picture);

}  // namespace strixel

/*
 * Runs one conversion in two stages. PrepareDeclaration loads the picture, checks that it is
 * one-bit with a height that fills whole bands, and builds the declaration into a LargeBuffer.
 * Only when that succeeds does WriteText send the text to standard output or replace the
 * destination file. ConvertPicture joins the two and turns a write failure into DestinationFailed,
 * so the destination is touched only once the text is complete.
 */
#include "conversion.h"

#include "column_bytes.h"
#include "file_system.h"
#include "picture_loader.h"

namespace strixel {
namespace {

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): the two bytes of "é" count
  // as one.
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// The loaded, checked and converted text, still in memory, with the outcome
// so far: Converted here only means the text is ready to be written.
ConversionOutcome PrepareDeclaration(const ConversionRequest& request, LargeBuffer& text,
                                     ConversionProgress* progress) {
  const PictureLoad load = LoadPicture(request.sourceFileName);
  // `load` stays alive until the build ends, because the picture's rows are read from the open
  // file as the build needs them.
  if (!load.picture) return OutcomeOf(ConversionResult::LoadFailed, 0, load.problem);
  const SourcePicture& picture = *load.picture;
  if (!picture.oneBit) return OutcomeOf(ConversionResult::NotOneBit, 0, picture.description);
  // The height is passed on so the outcome can name it.
  if (picture.height % kRowsPerBand != 0) return OutcomeOf(ConversionResult::HeightNotDivisible, picture.height);
  switch (BuildDeclaration(picture, request.arrayName, request.form, text, progress)) {
    case BuildResult::Built: return OutcomeOf(ConversionResult::Converted);
    case BuildResult::NoMemory: return OutcomeOf(ConversionResult::DestinationFailed, 0, "no memory for the text");
    case BuildResult::Cancelled: return OutcomeOf(ConversionResult::Cancelled);
  }
  // This is reached only if BuildDeclaration returns a value outside its three cases.
  return OutcomeOf(ConversionResult::DestinationFailed);
}

FileWrite WriteText(const ConversionRequest& request, const LargeBuffer& text) {
  // Standard output skips both name checks below.
  if (request.toStandardOutput) return WriteToStandardOutput(text.Data(), text.Size());
  if (request.destinationFileName.empty()) return {false, "no destination file name"};
  // The limit is in characters, not bytes, so a name of multi-byte characters is not refused
  // early.
  if (CharacterCount(request.destinationFileName) > kMostDestinationCharacters) {
    return {false, "the name is longer than " + std::to_string(kMostDestinationCharacters) + " characters"};
  }
  return ReplaceFileContents(request.destinationFileName, text.Data(), text.Size());
}

}  // namespace

ConversionOutcome ConvertPicture(const ConversionRequest& request, ConversionProgress* progress) {
  LargeBuffer text;
  ConversionOutcome outcome = PrepareDeclaration(request, text, progress);
  if (outcome.result != ConversionResult::Converted) return outcome;
  const FileWrite written = WriteText(request, text);
  if (!written.written) return OutcomeOf(ConversionResult::DestinationFailed, 0, written.problem);
  return outcome;
}

ConversionOutcome ConvertPicture(const std::string& sourceFileName, const std::string& destinationFileName,
                                 const std::string& arrayName, ArrayForm form, ConversionProgress* progress) {
  // The request writes to the named file, never to standard output.
  return ConvertPicture({sourceFileName, destinationFileName, false, arrayName, form}, progress);
}

}  // namespace strixel

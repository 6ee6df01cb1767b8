/*
 * Checks a loaded picture and writes its declaration either to a caller's sink or to a replacement
 * of the destination file, which is committed only after WriteDeclaration reports Written.
 * ConvertPicture loads the source by name; ConvertLoadedPicture refuses a destination that names
 * the source, runs CheckConvertible, then hands the picture to WriteToSink or WriteToFile.
 * WriteWholeText does the same job for text that is already whole. Each failure becomes a
 * ConversionOutcome through OutcomeOf or OutcomeOfWrite, so the name check, the start of the
 * replacement, the write and the commit each report their own reason.
 */
#include "conversion.h"

#include <memory>

#include "declaration_writer.h"
#include "file_system.h"

namespace strixel {
namespace {

// Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so a character of two bytes,
// such as 0xC3 0xA9, counts once.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Names the picture's size, the body's bytes and the file's bytes together, so the user sees how
// far the text outgrows its file.
std::string TooMuchText(const SourcePicture& picture, std::uint64_t textBytes) {
  return "a picture of " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
         " pixels would make " + std::to_string(textBytes) + " bytes of text from a file of " +
         std::to_string(picture.fileSize) + " bytes";
}

// A destination failure never carries a height; the problem becomes the reason shown beside the
// general message.
ConversionOutcome DestinationFailed(std::string problem) {
  return OutcomeOf(ConversionResult::DestinationFailed, 0, std::move(problem));
}

ConversionOutcome WriteToFile(const SourcePicture& picture, const ConversionRequest& request,
                              ConversionProgress* progress) {
  // The name is checked before BeginReplacement, so an empty or too long name touches no file.
  if (auto problem = DestinationNameProblem(request.destinationFileName)) return DestinationFailed(std::move(*problem));
  ReplacementStart start = BeginReplacement(request.destinationFileName);
  if (!start.replacement) return DestinationFailed(start.problem);
  const WriteResult result = WriteDeclaration(picture, request.arrayName, request.form, *start.replacement, progress);
  // Any result but Written, a cancel included, returns before Commit, so the replacement is never
  // committed.
  if (result != WriteResult::Written) return OutcomeOfWrite(result, start.replacement->Problem(), picture);
  const FileWrite committed = start.replacement->Commit();
  return committed.written ? OutcomeOf(ConversionResult::Converted) : DestinationFailed(committed.problem);
}

// A sink gets no name check and no commit: it alone decides where the text goes, and its Problem
// gives the reason when a write fails.
ConversionOutcome WriteToSink(const SourcePicture& picture, const ConversionRequest& request, TextSink& sink,
                              ConversionProgress* progress) {
  const WriteResult result = WriteDeclaration(picture, request.arrayName, request.form, sink, progress);
  return OutcomeOfWrite(result, sink.Problem(), picture);
}

}  // namespace

// The pixels are read while the text is written, so SourceUnreadable is reported as LoadFailed
// with the row reader's problem; NoMemory counts as a destination failure.
ConversionOutcome OutcomeOfWrite(WriteResult result, const std::string& sinkProblem, const SourcePicture& picture) {
  switch (result) {
    case WriteResult::Written: return OutcomeOf(ConversionResult::Converted);
    case WriteResult::SinkFailed: return DestinationFailed(sinkProblem);
    case WriteResult::Cancelled: return OutcomeOf(ConversionResult::Cancelled);
    case WriteResult::SourceUnreadable:
      return OutcomeOf(ConversionResult::LoadFailed, 0, "the file could not be read: " + picture.rows->Problem());
    case WriteResult::NoMemory: return DestinationFailed("no memory for the text");
  }
  // Reached only for a value outside the enumerators.
  return DestinationFailed({});
}

std::optional<std::string> DestinationNameProblem(const std::string& destinationFileName) {
  if (destinationFileName.empty()) return "no destination file name";
  // The bound counts characters, not bytes: 259 characters of two bytes each (518 bytes) pass, and
  // 260 characters fail.
  if (CharacterCount(destinationFileName) > kMostDestinationCharacters) {
    return "the name is longer than " + std::to_string(kMostDestinationCharacters) + " characters";
  }
  return std::nullopt;
}

// A file size of 0 means there is no file to compare with. The bound is 16 text bytes per file
// byte plus 4096: an uncompressed file of 1000 bytes allows a body of up to 16 * 1000 + 4096 =
// 20096 bytes, and a compressed one counts as 1000 * 1032 file bytes first.
std::optional<std::string> TextTooLarge(const SourcePicture& picture, const std::string& arrayName,
                                        const DeclarationForm& form) {
  if (picture.fileSize == 0) return std::nullopt;
  const std::uint64_t body = DeclarationLayout(arrayName, form, picture.width, picture.height).BodySize();
  const std::uint64_t fileBytes = picture.compressedFile ? picture.fileSize * kMostExpansion : picture.fileSize;
  if (body <= kMostTextBytesPerFileByte * fileBytes + kTextAllowance) return std::nullopt;
  return TooMuchText(picture, body);
}

// The checks run in order: load, one bit, text bound, then bands. The size bound comes before the
// band check, so a file that claims a huge height is refused for its size rather than for its
// height.
ConversionOutcome CheckConvertible(const PictureLoad& load, const std::string& arrayName, const DeclarationForm& form) {
  if (!load.picture) return OutcomeOf(ConversionResult::LoadFailed, 0, load.problem);
  const SourcePicture& picture = *load.picture;
  if (!picture.oneBit) return OutcomeOf(ConversionResult::NotOneBit, 0, picture.description);
  if (auto tooLarge = TextTooLarge(picture, arrayName, form)) {
    return OutcomeOf(ConversionResult::LoadFailed, 0, std::move(*tooLarge));
  }
  if (NeedsWholeBands(form.bytes) && picture.height % kRowsPerBand != 0) {
    return OutcomeOf(ConversionResult::HeightNotDivisible, picture.height);
  }
  return OutcomeOf(ConversionResult::Converted);
}

ConversionOutcome ConvertLoadedPicture(PictureLoad load, const ConversionRequest& request,
                                       ConversionProgress* progress) {
  // Replacing the source with its own text would lose the picture.
  if (DestinationIsSource(request)) {
    return OutcomeOf(ConversionResult::DestinationIsSource, 0, "it is the same file as the source");
  }
  const ConversionOutcome checked = CheckConvertible(load, request.arrayName, request.form);
  if (checked.result != ConversionResult::Converted) return checked;
  // The picture, and with it the source file, is released before the caller
  // shows the outcome.
  const SourcePicture picture = std::move(*load.picture);
  // With a sink set, the destination file name is ignored.
  if (request.destinationSink != nullptr) return WriteToSink(picture, request, *request.destinationSink, progress);
  return WriteToFile(picture, request, progress);
}

// False whenever a sink is set, since no file is replaced, and false for a picture with no source
// name, such as one the caller loaded itself.
bool DestinationIsSource(const ConversionRequest& request) {
  return request.destinationSink == nullptr && !request.sourceFileName.empty() &&
         NameSameFile(request.sourceFileName, request.destinationFileName);
}

// The same destination paths as a streamed picture, but the text arrives whole and goes out in a
// single Write before the commit.
ConversionOutcome WriteWholeText(std::string_view text, const ConversionRequest& request) {
  if (request.destinationSink != nullptr) {
    if (request.destinationSink->Write(text.data(), text.size())) return OutcomeOf(ConversionResult::Converted);
    return DestinationFailed(request.destinationSink->Problem());
  }
  if (auto problem = DestinationNameProblem(request.destinationFileName)) return DestinationFailed(std::move(*problem));
  ReplacementStart start = BeginReplacement(request.destinationFileName);
  if (!start.replacement) return DestinationFailed(start.problem);
  if (!start.replacement->Write(text.data(), text.size())) return DestinationFailed(start.replacement->Problem());
  const FileWrite committed = start.replacement->Commit();
  return committed.written ? OutcomeOf(ConversionResult::Converted) : DestinationFailed(committed.problem);
}

ConversionOutcome ConvertPicture(const ConversionRequest& request, ConversionProgress* progress) {
  // A failed load reaches CheckConvertible, which turns it into LoadFailed with the loader's
  // problem.
  return ConvertLoadedPicture(LoadPicture(request.sourceFileName), request, progress);
}

ConversionOutcome ConvertPicture(const std::string& sourceFileName, const std::string& destinationFileName,
                                 const std::string& arrayName, ArrayForm form, ConversionProgress* progress) {
  // Only the array form is set; the other fields of DeclarationForm keep their defaults, and with
  // no sink the text goes to the named file.
  ConversionRequest request;
  request.sourceFileName = sourceFileName;
  request.destinationFileName = destinationFileName;
  request.arrayName = arrayName;
  request.form.array = form;
  return ConvertPicture(request, progress);
}

}  // namespace strixel

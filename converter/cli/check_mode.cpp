/*
 * Runs --check for one picture. The picture must convert and the header must be read, and then the
 * declaration is written into a ComparingSink holding the header's text instead of a file.
 * Sequence requests go to their own check.
 */
#include <string_view>

#include "cli_inputs.h"
#include "cli_messages.h"
#include "cli_modes.h"
#include "conversion.h"
#include "declaration_writer.h"
#include "sequence_mode.h"
#include "strixel_cli.h"
#include "text_comparison.h"

namespace strixel {

int RunCheck(const CliRequest& request, cli::CommandIo& io) {
  if (AsksForSequence(request)) return RunSequenceCheck(request, io);
  const std::string arrayName = ArrayNameFor(request);
  PictureLoad load = LoadSourcePicture(request, request.files[0], arrayName, io);
  ShowPreview(load, request.preview, io);
  const ConversionOutcome checked = CheckConvertible(load, arrayName, request.form);
  if (checked.result != ConversionResult::Converted) return ShowConversionOutcome(checked, request, io);
  const TextFile header = ReadTextFile(request.files[1], io);
  if (!header.text) {
    ShowFailure(io, "The text cannot be read", request.files[1], false, header.problem);
    return kExitTextUnreadable;
  }
  ComparingSink sink(*header.text);
  // The sink returns false for a piece once any piece has differed.
  const WriteResult written = WriteDeclaration(*load.picture, arrayName, request.form, sink);
  if (written == WriteResult::Written && sink.Same()) {
    if (!request.quiet) io.WriteStandardError("Up to date\n");
    return kExitConverted;
  }
  // Read and memory failures are shown as a failed load, not as an out-of-date header. Any other
  // write that falls short is explained as a difference.
  if (written == WriteResult::SourceUnreadable || written == WriteResult::NoMemory) {
    return ShowConversionOutcome(OutcomeOf(ConversionResult::LoadFailed, 0, "the file could not be read"), request, io);
  }
  ShowFailure(io, "Out of date", request.files[1], false,
              ExplainDifference(*load.picture, request.form.bytes, arrayName, request.files[0], *header.text));
  return kExitDiffers;
}

}  // namespace strixel

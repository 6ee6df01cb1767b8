/*
 * Answers whether a header already holds exactly what converting the source would write. The
 * declaration is written into a sink that compares it with the file's text, and a difference is
 * explained rather than written.
 */
#include "conversion.h"
#include "declaration_writer.h"
#include "job_inputs.h"
#include "job_modes.h"
#include "sequence_job.h"
#include "text_comparison.h"

namespace strixel {

JobEnd UpToDate() {
  JobEnd end;
  end.summary = "Up to date";
  return end;
}

JobEnd TextUnreadable(const std::string& file, std::string problem) {
  return FailureEnd(JobStatus::TextUnreadable, "The text cannot be read", file, false, std::move(problem));
}

JobEnd OutOfDate(const std::string& file, std::string difference) {
  return FailureEnd(JobStatus::Differs, "Out of date", file, false, std::move(difference));
}

JobEnd RunCheck(const Job& job, JobIo& io) {
  if (AsksForSequence(job)) return RunSequenceCheck(job, io);
  const std::string arrayName = ArrayNameFor(job);
  PictureLoad load = LoadJobPicture(job, job.files[0], arrayName, io);
  if (load.picture && load.picture->oneBit) io.Loaded(*load.picture);
  const ConversionOutcome checked = CheckConvertible(load, arrayName, job.form);
  // Picture problems are reported as a conversion would report them, before the header is read.
  if (checked.result != ConversionResult::Converted) return OutcomeEnd(checked, job);
  const TextFile header = ReadTextFile(job.files[1], io);
  if (!header.text) return TextUnreadable(job.files[1], header.problem);
  ComparingSink sink(*header.text);
  const WriteResult written = WriteDeclaration(*load.picture, arrayName, job.form, sink);
  if (written == WriteResult::Written && sink.Same()) return UpToDate();
  // A write that fails on the source or on memory is reported as a load failure rather than as a
  // difference.
  if (written == WriteResult::SourceUnreadable || written == WriteResult::NoMemory) {
    return OutcomeEnd(OutcomeOf(ConversionResult::LoadFailed, 0, "the file could not be read"), job);
  }
  // Any other outcome, such as a written text that does not match, is out of date.
  return OutOfDate(job.files[1],
                   ExplainDifference(*load.picture, job.form.bytes, arrayName, job.files[0], *header.text));
}

}  // namespace strixel

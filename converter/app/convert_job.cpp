/*
 * Runs one conversion from the command line. It fills in the request from the job's files, hands
 * sequences to their own path, and otherwise loads the picture and converts it, attaching the
 * run-length size note.
 */
#include "coded_writer.h"
#include "conversion.h"
#include "job_inputs.h"
#include "job_modes.h"
#include "rle.h"
#include "sequence_job.h"

namespace strixel {
namespace {

// "rle: 1024 bytes coded in 180 (17.6%)", for a coded array.
std::string CodedSizesNote(const PictureLoad& load, const DeclarationForm& form) {
  if (form.compression != Compression::Rle || !load.picture || !load.picture->oneBit) return {};
  const auto sizes = CodedSizesOf(*load.picture, form.bytes);
  if (!sizes) return {};
  return CodedSizesLine(sizes->plain, sizes->coded);
}

}  // namespace

JobEnd RunConvert(const Job& job, JobIo& io, ConversionProgress& progress) {
  ConversionRequest conversion;
  // Standard input is no file that the destination could be.
  if (job.files[0] != kStandardStreamName) conversion.sourceFileName = job.files[0];
  conversion.destinationFileName = job.files[1];
  // An output of - writes to the program's standard output sink instead of a file.
  if (job.files[1] == kStandardStreamName) conversion.destinationSink = io.StandardOutput();
  conversion.arrayName = ArrayNameFor(job);
  conversion.form = job.form;
  WarnOfArrayName(conversion.arrayName, io);
  if (AsksForSequence(job)) return RunSequenceConvert(job, conversion, io);
  PictureLoad load = LoadJobPicture(job, job.files[0], conversion.arrayName, io);
  // Only one-bit pictures are reported as loaded.
  if (load.picture && load.picture->oneBit) io.Loaded(*load.picture);
  // The note is taken before the load is moved into the conversion.
  const std::string note = CodedSizesNote(load, job.form);
  JobEnd end = OutcomeEnd(ConvertLoadedPicture(std::move(load), conversion, &progress), job);
  end.note = note;
  return end;
}

}  // namespace strixel

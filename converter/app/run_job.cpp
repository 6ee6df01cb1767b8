/*
 * Sends a job to its mode's runner: a job with an output header goes to the bundle check or bundle
 * conversion, and any other job goes by its mode.
 */
#include "run_job.h"

#include "job_modes.h"

namespace strixel {

JobEnd RunJob(const Job& job, JobIo& io, ConversionProgress& progress) {
  if (job.output) return job.mode == JobMode::Check ? RunCheckBundle(job, io) : RunConvertBundle(job, io, progress);
  switch (job.mode) {
    case JobMode::Convert: return RunConvert(job, io, progress);
    case JobMode::Check: return RunCheck(job, io);
    case JobMode::Detect: return RunDetect(job, io);
    case JobMode::Decode: return RunDecode(job, io);
  }
  // Reached only for a mode value that none of the four cases names.
  return UsageEnd("no such mode");
}

}  // namespace strixel

#pragma once

#include "job.h"
#include "job_io.h"
#include "job_messages.h"
#include "progress.h"

// The four things a job does, one file each, and several pictures into one
// header; each returns how the job ended.
namespace strixel {

JobEnd RunConvert(const Job& job, JobIo& io, ConversionProgress& progress);
JobEnd RunCheck(const Job& job, JobIo& io);
JobEnd RunDetect(const Job& job, JobIo& io);
JobEnd RunDecode(const Job& job, JobIo& io);
// --output: several pictures into one header, and --check of it.
JobEnd RunConvertBundle(const Job& job, JobIo& io, ConversionProgress& progress);
JobEnd RunCheckBundle(const Job& job, JobIo& io);

// The ends that several modes come to.
JobEnd UpToDate();
JobEnd TextUnreadable(const std::string& file, std::string problem);
JobEnd OutOfDate(const std::string& file, std::string difference);

}  // namespace strixel

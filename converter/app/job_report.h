#pragma once

#include <string>

#include "job.h"
#include "job_messages.h"
#include "progress.h"

// A job run whole, with what the command line would print of it, for a
// window that shows the texts after the job rather than as it goes.
namespace strixel {

struct JobReport {
  JobStatus status = JobStatus::Done;
  std::string output;    // standard output's text: the forms --detect found
  std::string messages;  // standard error's: warnings, then the end
};

// Checks the job's choices and files as the command line does, then runs
// it; a declaration for DEST "-" goes to `output`.
JobReport ReportJob(const Job& job, ConversionProgress& progress);

// The report of a job refused for `problem`, as the command line refuses it.
JobReport RefusalReport(const std::string& problem);

// The lines of the forms found, each ended.
std::string FoundText(const JobEnd& end);

}  // namespace strixel

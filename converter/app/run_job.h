#pragma once

#include "job.h"
#include "job_io.h"
#include "job_messages.h"
#include "progress.h"

// The converter's application: a job in, how it ended out. strixel-cli and
// the workbench both run their jobs here.
namespace strixel {

// Runs a job whose words were accepted (JobProblem and JobFilesProblem
// found nothing), reporting a conversion's progress to `progress` and
// stopping when it is cancelled there.
JobEnd RunJob(const Job& job, JobIo& io, ConversionProgress& progress);

}  // namespace strixel

/*
 * Runs a job the way the command line would, but gathers what it would print into strings.
 * ReportJob checks the choices and then the files, and the first problem found gives a usage
 * report. Otherwise the job runs through a ReportIo that keeps standard output in a string sink
 * and adds each warning to the report's messages.
 */
#include "job_report.h"

#include "job_rules.h"
#include "run_job.h"

namespace strixel {
namespace {

// Keeps what the command line would print as the job goes.
class ReportIo : public JobIo {
 public:
  // The ReportIo holds a reference to the report, so the report must outlive it; ReportJob keeps
  // both in one scope.
  explicit ReportIo(JobReport& report) : report_(report) {}
  TextSink* StandardOutput() override { return &output_; }
  std::string TakeOutput() { return std::move(output_.text); }
  void Warn(const std::string& warning) override { report_.messages += WarningText(warning); }

 private:
  JobReport& report_;
  StringSink output_;
};

}  // namespace

JobReport ReportJob(const Job& job, ConversionProgress& progress) {
  JobReport report;
  auto problem = JobProblem(job);
  if (!problem) problem = JobFilesProblem(job);
  if (problem) return RefusalReport(*problem);
  ReportIo io(report);
  const JobEnd end = RunJob(job, io, progress);
  report.status = end.status;
  report.output = io.TakeOutput() + FoundText(end);
  // Added after the warnings that were appended while the job ran, so the end text comes last.
  report.messages += EndText(end, false);
  return report;
}

JobReport RefusalReport(const std::string& problem) {
  return {JobStatus::Usage, {}, EndText(UsageEnd(problem), false)};
}

std::string FoundText(const JobEnd& end) {
  std::string text;
  for (const std::string& form : end.found) text += form + "\n";
  return text;
}

}  // namespace strixel

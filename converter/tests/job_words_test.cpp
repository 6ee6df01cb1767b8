// A job said in words and read back by the command line is the same job:
// the workbench shows JobWords as the command line that does what it does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "job_options.h"
#include "job_rules.h"
#include "strixel_options.h"

namespace strixel {
namespace {

// A row of the round trip: the name shows in test output, and make changes a job that starts as
// FilesOnly().
struct JobCase {
  const char* name;
  std::function<void(Job&)> make;
};

// GoogleTest prints a parameter through a PrintTo found beside its type; printing only the name
// keeps failure messages readable instead of dumping the bytes of the std::function.
void PrintTo(const JobCase& row, std::ostream* out) { *out << row.name; }

// The job every row starts from: one source and one destination, so a row that sets only options
// still has the files the command line needs. Rows that change the files replace this list.
Job FilesOnly() {
  Job job;
  job.files = {"logo.png", "logo.h"};
  return job;
}

class JobWordsRoundTrip : public testing::TestWithParam<JobCase> {};

// A row must first be a job the rules accept, so that a failure below points at JobWords or
// ParseArguments and not at a bad row. The job is then turned into words, parsed back and compared
// field by field.
TEST_P(JobWordsRoundTrip, ParsesBackToTheSameJob) {
  Job job = FilesOnly();
  GetParam().make(job);
  ASSERT_EQ(JobProblem(job), std::nullopt) << "the row must be a job the command line takes";
  ASSERT_EQ(JobFilesProblem(job), std::nullopt);
  const std::vector<std::string> words = JobWords(job);
  // The views point into words, which stays in scope until the comparison ends.
  const ParsedArguments parsed = ParseArguments(std::vector<std::string_view>(words.begin(), words.end()));
  ASSERT_TRUE(parsed.request) << parsed.problem;
  EXPECT_EQ(parsed.request->job, job);
}

// Applies the options as the command line would, so that each row is a
// job that words can give.
std::function<void(Job&)> Options(std::vector<std::pair<std::string, std::string>> options) {
  // The options are captured by value because the lambda is called long after Options returns. A
  // refused option fails the row and names the option.
  return [options](Job& job) {
    for (const auto& [name, value] : options) ASSERT_EQ(ApplyJobOption(job, name, value), std::nullopt) << name;
  };
}

// Each row is one arrangement the words must carry exactly. Profile rows check that a profile and
// the fields changed after it come back in an order that rebuilds the same job, and the file rows
// check names that start with a hyphen or are a lone "-".
INSTANTIATE_TEST_SUITE_P(
    Jobs, JobWordsRoundTrip,
    testing::Values(
        JobCase{"Plain", [](Job&) {}},
        JobCase{"EveryPictureOption", Options({{"crop", "64x32+10+3"},
                                               {"rotate", "270"},
                                               {"flip", "v"},
                                               {"fit", "128x64"},
                                               {"pad", ""},
                                               {"background", "#12ab9F"},
                                               {"frame", "0"},
                                               {"threshold", "200"},
                                               {"levels", "40,220"},
                                               {"gamma", "1.8"},
                                               {"negate", ""},
                                               {"trim", ""}})},
        JobCase{"OtsuAndGammaBelowOne", Options({{"threshold", "auto"}, {"gamma", "0.35"}})},
        JobCase{"DitherAlone", Options({{"dither", "bayer8"}})},
        JobCase{"AnyPictureWithNothingChanged", Options({{"background", "FFFFFF"}})},
        JobCase{"EveryFormOption", Options({{"layout", "columns"},
                                            {"column-order", ""},
                                            {"msb-first", ""},
                                            {"invert", ""},
                                            {"type", "unsigned char"},
                                            {"attribute", "PROGMEM"},
                                            {"2d", ""},
                                            {"sizes", ""},
                                            {"lf", ""},
                                            {"name", "logo_bits"}})},
        JobCase{"ProfileChangedAfter", Options({{"profile", "u8g2-bitmap"}, {"invert", ""}, {"type", "uint8_t"}})},
        JobCase{"ProfileWithItsOwnStyle", Options({{"profile", "xbm"}})},
        JobCase{"ColumnsAfterARowsProfile", Options({{"profile", "adafruit-bitmap"}, {"layout", "columns"}})},
        JobCase{"Coded", Options({{"compress", "rle"}, {"sizes", ""}})},
        JobCase{"Frames", Options({{"frames", "2-7"}, {"sizes", ""}})},
        JobCase{"AllFrames", Options({{"frames", "all"}})},
        JobCase{"TilesLeftOut", Options({{"tiles", "16x8"}, {"skip-empty", ""}, {"threshold", "90"}})},
        JobCase{"Check", Options({{"check", ""}, {"threshold", "9"}})},
        JobCase{"Detect", Options({{"detect", ""}, {"profiles", ""}, {"name", "logo"}})},
        JobCase{"Decode",
                [](Job& job) {
                  Options({{"decode", ""}, {"width", "13"}, {"msb-first", ""}})(job);
                }},
        JobCase{"SeveralPictures",
                [](Job& job) {
                  // The options are applied first and the file list is set after, so the three
                  // pictures replace the two files of FilesOnly() while the destination comes from
                  // the output option.
                  Options({{"output", "all.h"}, {"table", "icons"}, {"compress", "rle"}})(job);
                  job.files = {"a.bmp", "b.bmp", "c.bmp"};
                }},
        JobCase{"FilesThatLookLikeOptions",
                [](Job& job) {
                  // Words for these files must keep them from being read back as options; the
                  // round trip shows they come back as files.
                  job.files = {"-logo.png", "--out.h"};
                }},
        JobCase{"StandardStreams", [](Job& job) {
                  job.files = {"-", "-"};
                }}));

// The command line's table takes every option of the job's table, as it
// takes it, and the words of a refused value are refused the same way.
TEST(JobOptions, TheCommandLineTakesEachAsTheTableDoes) {
  // Every name in the job's table must be one the command line parses.
  const std::vector<std::string_view> names = OptionNames();
  for (const JobOption& option : JobOptions()) {
    EXPECT_NE(std::find(names.begin(), names.end(), option.name), names.end()) << option.name;
  }
  Job job;
  // The crop value "8x8" is refused by the table, so applied holds its problem. Parsing the same
  // words must give the very same problem text.
  const OptionProblem applied = ApplyJobOption(job, "crop", "8x8");
  ASSERT_TRUE(applied);
  const ParsedArguments parsed = ParseArguments({"--crop", "8x8", "a.png", "a.h"});
  EXPECT_EQ(parsed.problem, *applied);
}

}  // namespace
}  // namespace strixel

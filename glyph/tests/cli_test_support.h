#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "glyphwright_cli.h"

namespace glyphwright::testing {

// A folder of its own under the test's temporary folder, removed at the end.
// The process's number is in its name: the same test may run in two builds
// at once on one machine, and each must have its files to itself.
class TempFolder {
 public:
  TempFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::path(::testing::TempDir()) / (std::string("glyphwright-") + test->test_suite_name() + "-" +
                                                           test->name() + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Path() const { return path_.string(); }
  std::string Write(const std::string& name, const std::string& content) const {
    const std::string file = (path_ / name).string();
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

 private:
  std::filesystem::path path_;
};

struct CliRun {
  int exitCode;
  std::string out;
  std::string err;
};

// The command line run in this process, `input` as its standard input.
inline CliRun RunCli(const std::vector<std::string>& arguments, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  const int exitCode = RunGlyphwrightCli(views, in, out, err);
  return {exitCode, out.str(), err.str()};
}

}  // namespace glyphwright::testing

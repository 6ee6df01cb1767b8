// An interrupt while strixel-cli writes a big text: the old destination
// stays, no temporary file is left, and the program ends by that signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>

#include "bmp_builder.h"
#include "temp_folder.h"

namespace strixel {
namespace {

using testing::BlankDrawing;
using testing::MakeBmp;
using testing::ReadText;
using testing::TempFolder;

const std::string kOldContent = "old content\r\n";

bool HasTemporaryFile(const TempFolder& folder) {
  for (const std::string& name : folder.Names()) {
    if (name.starts_with(".out.h.")) return true;
  }
  return false;
}

// Starts a conversion and stops it while its temporary file exists; nothing
// when the conversion ended first.
std::optional<pid_t> StopMidWrite(const TempFolder& folder, const std::string& source) {
  const std::string destination = folder.Path("out.h");
  const pid_t child = fork();
  if (child == 0) {
    execl(STRIXEL_CLI_PATH, STRIXEL_CLI_PATH, "--quiet", source.c_str(), destination.c_str(), nullptr);
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (!HasTemporaryFile(folder)) continue;
    kill(child, SIGSTOP);
    waitpid(child, &status, WUNTRACED);
    if (HasTemporaryFile(folder)) return child;
    kill(child, SIGCONT);
    waitpid(child, &status, 0);
    return std::nullopt;
  }
  return std::nullopt;
}

TEST(Interrupts, AnInterruptMidWriteLeavesTheOldFileAndNoTemporaryFile) {
  TempFolder pictures;
  // 16 MB of picture, 85 MB of text: long enough to be caught writing.
  const std::string source = pictures.Write("big.bmp", MakeBmp(BlankDrawing(16384, 8192)));
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    TempFolder folder;
    folder.Write("out.h", kOldContent);
    std::optional<pid_t> child;
    for (int attempt = 0; attempt < 5 && !child; ++attempt) child = StopMidWrite(folder, source);
    ASSERT_TRUE(child.has_value()) << "never caught writing";
    kill(*child, signalNumber);
    kill(*child, SIGCONT);
    int status = 0;
    ASSERT_EQ(waitpid(*child, &status, 0), *child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << "signal " << signalNumber;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.h"}) << "signal " << signalNumber;
    EXPECT_EQ(ReadText(folder.Path("out.h")), kOldContent) << "signal " << signalNumber;
  }
}

}  // namespace
}  // namespace strixel

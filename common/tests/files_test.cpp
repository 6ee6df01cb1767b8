// Whole files as both tools read and replace them, and the interrupt that
// must take a half-written file's temporary with it.
#include "files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "interrupt_cleanup.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Each test gets its own new directory under the system temp directory, removed whole afterwards.
// Names() therefore sees only files made by the test or by the code under test, which is how a
// leftover temporary shows up.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the trailing X's in place, so the pattern must be a writable buffer. A null
    // result means no directory was made, and the assertion ends SetUp.
    std::string pattern = (fs::temp_directory_path() / "files_test.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string Path(const std::string& name) const { return (root_ / name).string(); }
  // Binary mode keeps the text byte for byte. The full path is returned so a caller can chmod it
  // in the same expression.
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }
  std::string Text(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Lists only the top level of the test directory. A replacement test expects exactly the
  // destination's name, so any temporary left beside it makes the set larger.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_)) names.insert(entry.path().filename().string());
    return names;
  }

  fs::path root_;
};

FileWrite Replace(const std::string& path, const std::string& text) {
  return ReplaceFileContents(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// A 4-byte file under a bound of 4 is read, so a file exactly at the bound is accepted.
TEST_F(FilesTest, AWholeFileIsReadWithinItsBound) {
  Write("four", "abcd");
  const FileRead read = ReadWholeFile(Path("four"), 4);
  ASSERT_TRUE(read.contents.has_value()) << read.problem;
  EXPECT_EQ(std::string(read.contents->begin(), read.contents->end()), "abcd");
}

TEST_F(FilesTest, WhatCannotBeReadWholeSaysWhy) {
  Write("four", "abcd");
  fs::create_directory(Path("folder"));
  const struct {
    std::string name;
    std::string problem;
  } cases[] = {
      {"four", "more than 3 bytes, the most that is read"},
      {"absent", "No such file or directory"},
      {"folder", "Is a directory"},
  };
  // With a bound of 3, each case fails for its own reason. The oversize message names the bound, a
  // missing file or a directory gives the system's error text, and no contents are returned.
  for (const auto& [name, problem] : cases) {
    const FileRead read = ReadWholeFile(Path(name), 3);
    EXPECT_FALSE(read.contents.has_value()) << name;
    EXPECT_EQ(read.problem, problem) << name;
  }
  // /dev/null exists and can be read, yet it is refused because it is not a regular file.
  EXPECT_EQ(ReadWholeFile("/dev/null", 3).problem, "not a regular file");
}

TEST_F(FilesTest, AReplacementTakesTheOldFilesPlaceAndPermissions) {
  ::chmod(Write("font.txt", "old").c_str(), 0640);
  ASSERT_TRUE(Replace(Path("font.txt"), "new contents").written);
  EXPECT_EQ(Text("font.txt"), "new contents");
  EXPECT_EQ(fs::status(Path("font.txt")).permissions(), fs::perms(0640));
  EXPECT_EQ(Names(), std::set<std::string>{"font.txt"});
}

// A replacement through a symbolic link leaves the link as a link and writes the new bytes into
// its target.
TEST_F(FilesTest, AReplacementThroughALinkReplacesItsTarget) {
  Write("target.txt", "old");
  fs::create_symlink("target.txt", Path("link.txt"));
  ASSERT_TRUE(Replace(Path("link.txt"), "new").written);
  EXPECT_TRUE(fs::is_symlink(Path("link.txt")));
  EXPECT_EQ(Text("target.txt"), "new");
}

TEST_F(FilesTest, AReplacementNotCommittedLeavesTheOldFileAndNoTemporary) {
  Write("font.txt", "old");
  {
    // Until start leaves scope uncommitted, the destination and its temporary both exist, which is
    // why two names are seen. Leaving scope must remove the temporary and keep the old contents.
    ReplacementStart start = BeginReplacement(Path("font.txt"));
    ASSERT_TRUE(start.replacement) << start.problem;
    ASSERT_TRUE(start.replacement->Write("new", 3));
    EXPECT_EQ(Names().size(), 2u);
  }
  EXPECT_EQ(Names(), std::set<std::string>{"font.txt"});
  EXPECT_EQ(Text("font.txt"), "old");
}

TEST_F(FilesTest, AReadOnlyFileIsNotReplaced) {
  ::chmod(Write("font.txt", "old").c_str(), 0444);
  const FileWrite written = Replace(Path("font.txt"), "new");
  EXPECT_FALSE(written.written);
  EXPECT_EQ(written.problem, "the file is read-only");
  EXPECT_EQ(Text("font.txt"), "old");
}

// The child half-writes a replacement and is interrupted while its
// temporary file exists; the handler must remove it and end the child by
// that signal.
TEST_F(FilesTest, AnInterruptMidReplacementLeavesTheOldFileAndNoTemporary) {
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    Write("font.txt", "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child installs the ending handler, then begins a replacement so a registered temporary
    // exists, then raises the signal. _exit(2) marks a failed setup and _exit(3) a handler that
    // returned. Both make the parent's check fail, and _exit also skips the test framework's
    // cleanup in the forked copy.
    if (child == 0) {
      EndProcessOnInterrupt();
      ReplacementStart start = BeginReplacement(Path("font.txt"));
      if (!start.replacement || !start.replacement->Write("new", 3)) ::_exit(2);
      ::raise(signalNumber);
      ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The handler re-raises with the default action back in place, so the child must die by that
    // same signal rather than exit with a status.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << "signal " << signalNumber;
    EXPECT_EQ(Names(), std::set<std::string>{"font.txt"}) << "signal " << signalNumber;
    EXPECT_EQ(Text("font.txt"), "old") << "signal " << signalNumber;
  }
}

}  // namespace
}  // namespace platform

// The workbench's session without a window: its settings kept through an
// in-memory store, shared among pictures, filled in by a profile, and the
// jobs they make.
#include "workbench_session.h"

#include <gtest/gtest.h>

#include <map>

namespace strixel {
namespace {

// An in-memory SettingsStore: Remember overwrites any earlier entry for the same path, so `kept`
// holds what the session last stored for each file, and the tests read it directly.
class MemoryStore : public SettingsStore {
 public:
  // A path never remembered gives nullopt, and the session then falls back to the initial
  // settings, as the first test shows for "/p/new.png".
  std::optional<SessionPicture> Recall(const std::string& path) const override {
    const auto found = kept.find(path);
    if (found == kept.end()) return std::nullopt;
    return found->second;
  }
  void Remember(const SessionPicture& picture) override { kept[picture.path] = picture; }
  std::map<std::string, SessionPicture> kept;
};

// Returns the empty string when the option is not set. The picture is dereferenced unchecked, so
// callers pass an index that is listed.
std::string Value(const SessionPicture* picture, const std::string& option) {
  const auto found = picture->values.find(option);
  return found == picture->values.end() ? std::string() : found->second;
}

// A stored entry supplies both the values and the output file. An unknown file gets
// InitialSettingValues(). Adding a path already listed returns its old index instead of appending.
TEST(WorkbenchSession, APictureTakesWhatWasStoredForItsFileOrTheInitialSettings) {
  MemoryStore store;
  store.kept["/p/logo.png"] = {"/p/logo.png", {{"threshold", "90"}}, "/p/logo.h"};
  WorkbenchSession session(store);
  EXPECT_EQ(session.Add("/p/logo.png"), 0);
  EXPECT_EQ(session.Add("/p/new.png"), 1);
  EXPECT_EQ(session.Add("/p/logo.png"), 0) << "a picture listed keeps its place";
  EXPECT_EQ(Value(session.Picture(0), "threshold"), "90");
  EXPECT_EQ(session.Picture(0)->output, "/p/logo.h");
  EXPECT_EQ(session.Picture(1)->values, InitialSettingValues());
}

// Choosing u8g2-bitmap sets layout "rows", msb-first "1" and type "unsigned char", and the whole
// resulting value set is what lands in the store.
TEST(WorkbenchSession, AProfileChosenFillsTheRowsItDecidesAndIsStored) {
  MemoryStore store;
  WorkbenchSession session(store);
  session.Add("/p/a.png");
  session.Edit(0, {{"profile", "u8g2-bitmap"}, {"threshold", "128"}}, "/p/a.h");
  EXPECT_EQ(Value(session.Picture(0), "layout"), "rows");
  EXPECT_EQ(Value(session.Picture(0), "msb-first"), "1");
  EXPECT_EQ(Value(session.Picture(0), "type"), "unsigned char");
  EXPECT_EQ(store.kept["/p/a.png"].values, session.Picture(0)->values);
  // The rows the profile decides cannot be changed while it is chosen.
  session.Edit(0, {{"profile", "u8g2-bitmap"}, {"dither", "bayer4"}}, "/p/a.h");
  // EnabledRows has one flag per SettingRows() entry. Under this profile a row is expected to be
  // enabled only when it has no fromProfile and is not "threshold".
  const std::vector<bool> enabled = session.EnabledRows(0);
  const auto rows = SettingRows();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    EXPECT_EQ(enabled[row], rows[row].fromProfile == nullptr && rows[row].option != "threshold") << rows[row].option;
  }
}

// Shared settings copy one picture's values to the others, each keeping its own name, and they
// also seed pictures added afterwards.
TEST(WorkbenchSession, SharedSettingsGoToEveryPictureButEachKeepsItsName) {
  MemoryStore store;
  WorkbenchSession session(store);
  session.Add("/p/a.png");
  session.Add("/p/b.png");
  session.Edit(1, {{"name", "bee"}, {"threshold", "128"}}, {});
  session.SetSharedSettings(true, 0);
  session.Edit(0, {{"name", "ay"}, {"dither", "atkinson"}}, "/p/a.h");
  // Trace: b held {name bee, threshold 128}; a's edit to {name ay, dither atkinson} leaves b as
  // {name bee, dither atkinson}. b's threshold is dropped rather than merged, and only its name
  // survives.
  EXPECT_EQ(session.Picture(1)->values, (SettingValues{{"name", "bee"}, {"dither", "atkinson"}}));
  session.Add("/p/c.png");
  EXPECT_EQ(session.Picture(2)->values, (SettingValues{{"dither", "atkinson"}})) << "one added later takes them";
  EXPECT_EQ(store.kept["/p/c.png"].values, session.Picture(2)->values);
}

TEST(WorkbenchSession, TheJobsOfEachActionTakeWhatTheyNeed) {
  MemoryStore store;
  WorkbenchSession session(store);
  session.Add("/p/a.png");
  session.Add("/p/b.png");
  session.Edit(0, {{"name", "ay"}, {"threshold", "90"}, {"sizes", "1"}}, {});
  const SettingsJob conversion = session.ConversionJob(0);
  ASSERT_TRUE(conversion.job);
  // An empty output file becomes "-" as the last file.
  EXPECT_EQ(conversion.job->files, (std::vector<std::string>{"/p/a.png", "-"})) << "no output file: standard output";
  // The words come out as threshold, name, sizes, not in the order the edit gave them. The option
  // "sizes" with value "1" is written as the bare flag "--sizes".
  EXPECT_EQ(conversion.words,
            (std::vector<std::string>{"--threshold", "90", "--name", "ay", "--sizes", "/p/a.png", "-"}));
  // The detect job puts "--detect --profiles" first, leaves "--sizes" out and ends with the output
  // file it was given.
  const SettingsJob detect = session.DetectJob(0, "/p/a.h");
  EXPECT_EQ(detect.words, (std::vector<std::string>{"--detect", "--profiles", "--threshold", "90", "--name", "ay",
                                                    "/p/a.png", "/p/a.h"}));
  // All listed files go in list order into one output, with no single array name.
  const SettingsJob all = session.AllPicturesJob(0, "/p/all.h");
  ASSERT_TRUE(all.job);
  EXPECT_EQ(all.job->arrayName, std::nullopt) << "each array is named after its file";
  EXPECT_EQ(all.job->files, (std::vector<std::string>{"/p/a.png", "/p/b.png"}));
  EXPECT_EQ(all.job->output, "/p/all.h");
  session.Edit(0, {{"fit", "wide"}}, {});
  // The check is refused with the problem text, while the words still show the bad value.
  const SettingsJob refused = session.CheckJob(0, "/p/a.h");
  EXPECT_FALSE(refused.job);
  EXPECT_EQ(refused.problem, "--fit takes WIDTHxHEIGHT, each from 1 to 65535, not 'wide'");
  EXPECT_EQ(refused.words, (std::vector<std::string>{"--check", "--fit", "wide", "/p/a.png", "/p/a.h"}))
      << "refused settings are shown as they were typed";
}

// Delays of 0 and 1 both give 100 ms; any other delay is multiplied by 10, so 2 gives 20 ms and
// 250 gives 2500 ms.
TEST(WorkbenchSession, AFrameStaysItsDelayOrATenthOfASecond) {
  EXPECT_EQ(FrameMilliseconds(0), 100);
  EXPECT_EQ(FrameMilliseconds(1), 100);
  EXPECT_EQ(FrameMilliseconds(2), 20);
  EXPECT_EQ(FrameMilliseconds(250), 2500);
}

}  // namespace
}  // namespace strixel

/*
 * Keeps the list of pictures open in the workbench, each with its setting values and output file,
 * and turns one picture into a strixel-cli job for Convert, Check, Detect or writing every picture
 * into one header. Every edit goes to the store, so adding the same path later recalls its
 * settings. While sharing is on, an edit to one picture is copied to all the others, except the
 * options each keeps for itself. Pictures are addressed by index: an index out of range gives
 * nullptr, an empty job, or a row of disabled settings.
 */
#include "workbench_session.h"

#include <algorithm>
#include <array>

namespace strixel {
namespace {

// What each picture keeps for itself under one shared set: the arrays of
// two pictures cannot share a name, nor their headers a file.
constexpr std::array kOwnSettings{"name"};

// The shared settings with what a picture keeps for itself.
SettingValues SharedSettingValues(const SettingValues& shared, const SettingValues& own) {
  // Starts from the shared set and puts back the picture's own value of each kept option. If the
  // picture has none, the shared one is dropped as well, so a shared name "a" never reaches a
  // picture without a name.
  SettingValues values = shared;
  for (const char* option : kOwnSettings) {
    values.erase(option);
    if (const auto kept = own.find(option); kept != own.end()) values.insert(*kept);
  }
  return values;
}

std::string ProfileOf(const SettingValues& values) {
  const auto found = values.find("profile");
  // A missing profile reads as the empty string, which Edit treats as no profile.
  return found == values.end() ? std::string() : found->second;
}

}  // namespace

const SessionPicture* WorkbenchSession::Picture(int index) const {
  return index >= 0 && index < static_cast<int>(pictures_.size()) ? &pictures_[static_cast<std::size_t>(index)]
                                                                  : nullptr;
}

int WorkbenchSession::Add(const std::string& absolutePath) {
  const auto listed = std::find_if(pictures_.begin(), pictures_.end(),
                                   [&](const SessionPicture& picture) { return picture.path == absolutePath; });
  // A path already listed is not added twice; the index it already has is returned.
  if (listed != pictures_.end()) return static_cast<int>(listed - pictures_.begin());
  SessionPicture added = store_.Recall(absolutePath).value_or(SessionPicture{absolutePath, InitialSettingValues(), {}});
  // The path is set again after a recall, so the entry always matches the path it was added under.
  added.path = absolutePath;
  // A picture that comes while the settings are shared takes them.
  if (shared_ && !pictures_.empty()) {
    // The first picture listed is the one whose settings a newcomer takes.
    added.values = SharedSettingValues(pictures_.front().values, added.values);
    store_.Remember(added);
  }
  pictures_.push_back(std::move(added));
  return static_cast<int>(pictures_.size()) - 1;
}

void WorkbenchSession::Edit(int index, SettingValues values, std::string output) {
  if (Picture(index) == nullptr) return;
  SessionPicture& picture = pictures_[static_cast<std::size_t>(index)];
  const std::string profileBefore = ProfileOf(picture.values);
  picture.values = std::move(values);
  const std::string profile = ProfileOf(picture.values);
  // A profile's values are applied only when the profile changes to a non-empty one. Later edits
  // to the options it set are therefore kept rather than overwritten again.
  if (!profile.empty() && profile != profileBefore) {
    for (const auto& [option, value] : ProfileSettingValues(profile)) picture.values[option] = value;
    // An option the profile gives an empty value is removed rather than kept blank.
    std::erase_if(picture.values, [](const auto& entry) { return entry.second.empty(); });
  }
  picture.output = std::move(output);
  store_.Remember(picture);
  if (shared_) ShareFrom(picture);
}

void WorkbenchSession::SetSharedSettings(bool shared, int from) {
  shared_ = shared;
  if (const SessionPicture* source = Picture(from); shared && source != nullptr) ShareFrom(*source);
}

void WorkbenchSession::ShareFrom(const SessionPicture& source) {
  for (SessionPicture& picture : pictures_) {
    // The source is skipped by address, so it must be an element of pictures_, as it is from Edit
    // and SetSharedSettings.
    if (&picture == &source) continue;
    picture.values = SharedSettingValues(source.values, picture.values);
    store_.Remember(picture);
  }
}

std::vector<bool> WorkbenchSession::EnabledRows(int index) const {
  const SessionPicture* picture = Picture(index);
  std::vector<bool> enabled;
  for (const SettingRow& row : SettingRows()) {
    if (picture == nullptr) {
      enabled.push_back(false);
      continue;
    }
    SettingValues probe = picture->values;
    // Each row is tested as if its option were given (a flag as "1", any other control as "x"),
    // one entry per row in SettingRows order.
    probe[std::string(row.option)] = row.control == SettingControlKind::Flag ? "1" : "x";
    enabled.push_back(IsGiven(row, probe));
  }
  return enabled;
}

SettingsJob WorkbenchSession::ConversionJob(int index) const {
  const SessionPicture* picture = Picture(index);
  if (picture == nullptr) return {};
  // With no output file chosen, the job writes to the standard stream.
  const std::string output = picture->output.empty() ? std::string(kStandardStreamName) : picture->output;
  return JobOfSettings(picture->values, SettingsPart::All, JobMode::Convert, {picture->path, output});
}

SettingsJob WorkbenchSession::CheckJob(int index, const std::string& header) const {
  const SessionPicture* picture = Picture(index);
  if (picture == nullptr) return {};
  return JobOfSettings(picture->values, SettingsPart::All, JobMode::Check, {picture->path, header});
}

SettingsJob WorkbenchSession::DetectJob(int index, const std::string& header) const {
  const SessionPicture* picture = Picture(index);
  if (picture == nullptr) return {};
  // Detect passes only the picture and name settings.
  return JobOfSettings(picture->values, SettingsPart::PictureAndName, JobMode::Detect, {picture->path, header});
}

SettingsJob WorkbenchSession::AllPicturesJob(int index, const std::string& header) const {
  const SessionPicture* picture = Picture(index);
  if (picture == nullptr) return {};
  // The arrays are named from their files: one name cannot serve them all.
  SettingValues values = picture->values;
  for (const char* option : kOwnSettings) values.erase(option);
  std::vector<std::string> sources;
  // Sources follow the order of the list.
  for (const SessionPicture& listed : pictures_) sources.push_back(listed.path);
  return JobOfSettings(values, SettingsPart::All, JobMode::Convert, std::move(sources), header);
}

// Delays below 2 become 100 ms; others are hundredths of a second, so 5 gives 50 ms. Widening to
// int64 before multiplying keeps large delays from overflowing.
std::int64_t FrameMilliseconds(std::uint32_t delay) { return delay < 2 ? 100 : std::int64_t{delay} * 10; }

}  // namespace strixel

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "workbench_settings.h"

// The workbench's pictures and their settings, without a widget: what each
// picture converts with, how an edit goes to the others when the settings
// are shared, and the jobs they make. The window shows it and stores it.
namespace strixel {

struct SessionPicture {
  std::string path;  // absolute
  SettingValues values;
  std::string output;  // the header's file, or empty for none chosen yet
};

// Where each file's settings are kept between sessions.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The picture's settings as last stored, or nothing.
  virtual std::optional<SessionPicture> Recall(const std::string& path) const = 0;
  virtual void Remember(const SessionPicture& picture) = 0;
};

class WorkbenchSession {
 public:
  explicit WorkbenchSession(SettingsStore& store) : store_(store) {}

  const std::vector<SessionPicture>& Pictures() const { return pictures_; }
  const SessionPicture* Picture(int index) const;

  // Adds the picture with the settings last used for its file, or those a
  // new picture starts with; one already listed keeps its place and
  // settings. Returns its place.
  int Add(const std::string& absolutePath);

  // The picture's settings as the user left them: a profile chosen puts
  // what it gives into the rows it decides, so that they show it and so
  // that with the profile taken away its form is where the user goes on
  // from. Stored, and given to every picture while the settings are shared.
  void Edit(int index, SettingValues values, std::string output);

  // Sharing starts from the picture's settings; each picture keeps the
  // settings it has when sharing ends.
  bool SharesSettings() const { return shared_; }
  void SetSharedSettings(bool shared, int from);

  // Whether each row of SettingRows() can be changed: not one that the
  // chosen profile decides, nor one that yields to a setting given.
  std::vector<bool> EnabledRows(int index) const;

  // The jobs of the picture's settings: its conversion (to standard output
  // without an output file), --check and --detect of a header, and every
  // picture listed into one header.
  SettingsJob ConversionJob(int index) const;
  SettingsJob CheckJob(int index, const std::string& header) const;
  SettingsJob DetectJob(int index, const std::string& header) const;
  SettingsJob AllPicturesJob(int index, const std::string& header) const;

 private:
  void ShareFrom(const SessionPicture& source);

  SettingsStore& store_;
  std::vector<SessionPicture> pictures_;
  bool shared_ = false;
};

// How long a frame of `delay` hundredths of a second stays: one of less
// than 2 stays a tenth of a second, as browsers show such frames.
std::int64_t FrameMilliseconds(std::uint32_t delay);

}  // namespace strixel

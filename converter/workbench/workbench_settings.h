#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "declaration_layout.h"
#include "job.h"

// The workbench's settings: each one an option of strixel-cli, so that what
// the window converts is what the command line it shows converts. A new
// option reaches the window as one more row of the table.
namespace strixel {

// The boxes the settings stand in, in the order a user goes through them.
enum class SettingGroup { SizeAndPlacement, Tone, Profile, ByteForm, Declaration };

enum class SettingControlKind {
  Flag,       // a check box: the option given or not
  Choice,     // a list of values; the first, "", gives no option
  Text,       // a line of text; empty gives no option
  Count,      // a whole number from 0
  Threshold,  // a slider from 0 to 255 and a box for Otsu's "auto"
};

struct SettingChoice {
  std::string_view shown;
  std::string_view value;
};

struct SettingRow {
  SettingGroup group;
  std::string_view option;  // strixel-cli's long option, without "--"
  std::string_view label;
  SettingControlKind control;
  std::span<const SettingChoice> choices = {};
  std::string_view placeholder = {};  // what a Text row shows while empty
  std::string_view initial = {};      // the value a new picture starts with
  // The option is left out while this one is given, as --threshold is
  // while --dither is.
  std::string_view yieldsTo = {};
  // The value a profile's form gives the row, for a row that a chosen
  // profile decides and that is then left out; null for the others.
  std::string (*fromProfile)(const DeclarationForm& form) = nullptr;
};

std::span<const SettingRow> SettingRows();

const SettingRow* FindSettingRow(std::string_view option);

// The value of each row by its option: "1" for a flag that is set; a row
// that is missing or empty gives no option.
using SettingValues = std::map<std::string, std::string>;

// What a new picture starts with.
SettingValues InitialSettingValues();

// The values a profile gives the rows it decides; none for an unknown name.
SettingValues ProfileSettingValues(std::string_view profileName);

// Whether the row gives its option with these values.
bool IsGiven(const SettingRow& row, const SettingValues& values);

// A job made of the settings, or the setting whose value the command line
// would refuse.
struct SettingsJob {
  std::optional<Job> job;
  std::string problem;  // why there is none, in strixel-cli's words
  // The job's words for strixel-cli, or, when there is none, the settings'
  // words as they are, which strixel-cli refuses as the window does.
  std::vector<std::string> words;
};

// Which of the settings go into a job: all of them, or those that load the
// picture and the array's name, as --detect takes them.
enum class SettingsPart { All, PictureAndName };

// The job of `mode` on `files` with the settings, writing one header of all
// of them when `header` is given.
SettingsJob JobOfSettings(const SettingValues& values, SettingsPart part, JobMode mode, std::vector<std::string> files,
                          const std::optional<std::string>& header = {});

}  // namespace strixel

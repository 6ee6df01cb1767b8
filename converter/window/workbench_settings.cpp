/*
 * Describes the settings the window offers as one static table of rows and turns a map from option
 * names to values into command-line words. Rows() builds the table once, and SettingRows and
 * FindSettingRow expose it to the window. InitialSettingValues seeds values from each row's
 * initial text. IsGiven decides whether a row's value reaches the words, and OptionsOf and
 * PictureOptionsOf collect those words in table order. Throughout, an empty value counts as not
 * set, so a missing key and an empty string behave the same.
 */
#include "workbench_settings.h"

#include <algorithm>

#include "profiles.h"

namespace strixel {
namespace {

// The first choice has an empty value, which IsGiven treats as not given, so choosing it passes no
// --dither at all and lets the threshold row through.
constexpr SettingChoice kDitherChoices[] = {{"None (threshold)", ""},
                                            {"Floyd-Steinberg", "floyd-steinberg"},
                                            {"Atkinson", "atkinson"},
                                            {"Bayer 4x4", "bayer4"},
                                            {"Bayer 8x8", "bayer8"}};

// Column bytes carries the empty value, so it is the layout that adds no --layout option.
constexpr SettingChoice kLayoutChoices[] = {{"Column bytes", ""}, {"Row bytes", "rows"}};

// The profiles as the table of profiles lists them, after "none".
const std::vector<SettingChoice>& ProfileChoices() {
  // Built on the first call from Profiles() and reused after that; the leading None has an empty
  // value, which ProfileChosen reads as no profile.
  static const std::vector<SettingChoice> choices = [] {
    std::vector<SettingChoice> list{{"None", ""}};
    for (const Profile& profile : Profiles()) list.push_back({profile.name, profile.name});
    return list;
  }();
  return choices;
}

const std::vector<SettingRow>& Rows() {
  using enum SettingGroup;
  using enum SettingControlKind;
  // The order here is the order of the group boxes in the window and of the options in the command
  // line. Threshold starts at 128 and yields to dither, so it reaches the words only while dither
  // is empty. Rows ending in true are left out while a profile is chosen.
  static const std::vector<SettingRow> rows{
      {SizeAndPlacement, "fit", "Fit inside", Text, {}, "WIDTHxHEIGHT, e.g. 128x64"},
      {SizeAndPlacement, "pad", "Pad to whole bands of 8 rows", Flag},
      {SizeAndPlacement, "background", "Background", Text, {}, "RRGGBB under transparency"},
      {SizeAndPlacement, "frame", "GIF frame", Count},
      {Tone, "dither", "Dither", Choice, kDitherChoices},
      {Tone, "threshold", "Threshold", Threshold, {}, {}, "128", "dither"},
      {Profile, "profile", "Library", Choice, ProfileChoices()},
      {ByteForm, "layout", "Layout", Choice, kLayoutChoices, {}, {}, {}, true},
      {ByteForm, "column-order", "All bands of a column together", Flag, {}, {}, {}, {}, true},
      {ByteForm, "msb-first", "First pixel in bit 7", Flag, {}, {}, {}, {}, true},
      {ByteForm, "invert", "White is 1", Flag, {}, {}, {}, {}, true},
      {Declaration, "name", "Array name", Text, {}, "from the output file's name"},
      {Declaration, "type", "Element type", Text, {}, "char", {}, {}, true},
      {Declaration, "attribute", "Attribute", Text, {}, "e.g. PROGMEM", {}, {}, true},
      {Declaration, "2d", "Two-dimensional array", Flag},
      {Declaration, "sizes", "Width and height defines", Flag, {}, {}, {}, {}, true},
      {Declaration, "lf", "LF line ends", Flag},
  };
  return rows;
}

// A missing option gives an empty string, the same as an option stored as empty.
std::string ValueOf(const SettingValues& values, std::string_view option) {
  const auto found = values.find(std::string(option));
  return found == values.end() ? std::string() : found->second;
}

bool ProfileChosen(const SettingValues& values) { return !ValueOf(values, "profile").empty(); }

// A flag adds only its name; every other kind adds the name and then its value, so fit set to
// 128x64 adds "--fit", "128x64".
void AddOption(const SettingRow& row, const SettingValues& values, std::vector<std::string>& options) {
  options.push_back("--" + std::string(row.option));
  if (row.control != SettingControlKind::Flag) options.push_back(ValueOf(values, row.option));
}

}  // namespace

std::span<const SettingRow> SettingRows() { return Rows(); }

// Searches the table in order and returns a pointer into the static table, which lives as long as
// the program; an unknown name gives nullptr.
const SettingRow* FindSettingRow(std::string_view option) {
  const auto& rows = Rows();
  const auto found =
      std::find_if(rows.begin(), rows.end(), [&](const SettingRow& row) { return row.option == option; });
  return found == rows.end() ? nullptr : &*found;
}

// Only rows with a non-empty initial value get an entry; with the table above, that is just
// threshold at 128.
SettingValues InitialSettingValues() {
  SettingValues values;
  for (const SettingRow& row : Rows()) {
    if (!row.initial.empty()) values[std::string(row.option)] = std::string(row.initial);
  }
  return values;
}

// Three tests in order: an empty value is never given; a profile-decided row drops out while a
// profile is chosen; otherwise the row counts unless the option it yields to has a value. For
// example, dither "atkinson" with threshold "128" leaves the threshold out.
bool IsGiven(const SettingRow& row, const SettingValues& values) {
  if (ValueOf(values, row.option).empty()) return false;
  if (row.profileDecides && ProfileChosen(values)) return false;
  return row.yieldsTo.empty() || ValueOf(values, row.yieldsTo).empty();
}

std::vector<std::string> OptionsOf(const SettingValues& values) {
  std::vector<std::string> options;
  for (const SettingRow& row : Rows()) {
    if (IsGiven(row, values)) AddOption(row, values, options);
  }
  return options;
}

// Same as OptionsOf, but only the size-and-placement and tone rows take part.
std::vector<std::string> PictureOptionsOf(const SettingValues& values) {
  std::vector<std::string> options;
  for (const SettingRow& row : Rows()) {
    const bool loadsPicture = row.group == SettingGroup::SizeAndPlacement || row.group == SettingGroup::Tone;
    if (loadsPicture && IsGiven(row, values)) AddOption(row, values, options);
  }
  return options;
}

}  // namespace strixel

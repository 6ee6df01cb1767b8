/*
 * Lists the workbench's settings as rows, one per strixel-cli option, and turns a picture's values
 * into that option's words and into a Job. The order of Rows() sets both the order of the form's
 * boxes and the order of options in the command line, because JobOfSettings walks the rows in that
 * order. IsGiven decides which rows take part: a row is left out when its value is empty, when a
 * chosen profile decides it, or when the option it yields to has a value. JobOfSettings passes
 * each given row to ApplyJobOption and returns JobWords of the finished job, or, after the first
 * refusal, the words as typed.
 */
#include "workbench_settings.h"

#include <algorithm>

#include "job_options.h"
#include "profiles.h"

namespace strixel {
namespace {

// The first entry's empty value gives no --dither, and the threshold row yields only to a
// non-empty dither value, so choosing "None" is what makes --threshold take effect.
constexpr SettingChoice kDitherChoices[] = {{"None (threshold)", ""},
                                            {"Floyd-Steinberg", "floyd-steinberg"},
                                            {"Atkinson", "atkinson"},
                                            {"Bayer 4x4", "bayer4"},
                                            {"Bayer 8x8", "bayer8"}};

constexpr SettingChoice kLayoutChoices[] = {{"Column bytes", ""}, {"Row bytes", "rows"}};
constexpr SettingChoice kRotateChoices[] = {
    {"None", ""}, {"90\u00B0 clockwise", "90"}, {"180\u00B0", "180"}, {"270\u00B0 clockwise", "270"}};
constexpr SettingChoice kFlipChoices[] = {{"None", ""}, {"Left to right", "h"}, {"Top to bottom", "v"}};
constexpr SettingChoice kCompressChoices[] = {{"None", ""}, {"Run-length (strixel_rle.h)", "rle"}};

// The profiles as the table of profiles lists them, after "none".
const std::vector<SettingChoice>& ProfileChoices() {
  // The list is built once, on the first call, from Profiles(). Because it is static, the span
  // that the profile row keeps into it stays valid for the rest of the program.
  static const std::vector<SettingChoice> choices = [] {
    std::vector<SettingChoice> list{{"None", ""}};
    for (const Profile& profile : Profiles()) list.push_back({profile.name, profile.name});
    return list;
  }();
  return choices;
}

// A set flag reads as "1" and a clear one as "", which matches the SettingValues rule that an
// empty value gives no option.
std::string FlagValue(bool set) { return set ? "1" : ""; }

// What each row the profiles decide reads from the form a profile makes.
std::string LayoutOf(const DeclarationForm& form) { return form.bytes.layout == ByteLayout::Rows ? "rows" : ""; }
std::string ColumnOrderOf(const DeclarationForm& form) { return FlagValue(form.bytes.columnOrder); }
std::string MsbFirstOf(const DeclarationForm& form) { return FlagValue(form.bytes.msbFirst); }
std::string InvertOf(const DeclarationForm& form) { return FlagValue(form.bytes.invert); }
// A profile that keeps the type of a default-constructed form leaves this row empty, so no --type
// is given for it.
std::string TypeOf(const DeclarationForm& form) { return form.type == DeclarationForm{}.type ? "" : form.type; }
std::string AttributeOf(const DeclarationForm& form) { return form.attribute; }
std::string SizesOf(const DeclarationForm& form) { return FlagValue(form.sizes); }

// The table is built on the first call. Fields left out keep SettingRow's defaults, so most rows
// have no initial value, no yieldsTo and no fromProfile. For example, the threshold row starts at
// "128" and yields to "dither".
const std::vector<SettingRow>& Rows() {
  using enum SettingGroup;
  using enum SettingControlKind;
  // In the order of the boxes and of the options in the command line shown.
  // Columns: group, option, label, control, choices, placeholder, initial
  // value, the option it yields to, and what a profile gives it.
  static const std::vector<SettingRow> rows{
      {SizeAndPlacement, "crop", "Crop", Text, {}, "WIDTHxHEIGHT+X+Y, e.g. 64x32+10+0"},
      {SizeAndPlacement, "trim", "Trim the background's border", Flag},
      {SizeAndPlacement, "rotate", "Rotate", Choice, kRotateChoices},
      {SizeAndPlacement, "flip", "Flip", Choice, kFlipChoices},
      {SizeAndPlacement, "fit", "Fit inside", Text, {}, "WIDTHxHEIGHT, e.g. 128x64"},
      {SizeAndPlacement, "pad", "Pad to whole bands of 8 rows", Flag},
      {SizeAndPlacement, "background", "Background", Text, {}, "RRGGBB under transparency"},
      {SizeAndPlacement, "frame", "GIF frame", Count},
      {SizeAndPlacement, "frames", "GIF frames", Text, {}, "all, or FIRST-LAST, e.g. 0-7"},
      {SizeAndPlacement, "tiles", "Tiles of a sheet", Text, {}, "WIDTHxHEIGHT, e.g. 16x16"},
      {SizeAndPlacement, "skip-empty", "Leave out blank tiles", Flag},
      {Tone, "dither", "Dither", Choice, kDitherChoices},
      {Tone, "threshold", "Threshold", Threshold, {}, {}, "128", "dither"},
      {Tone, "levels", "Levels", Text, {}, "BLACK,WHITE, e.g. 40,220"},
      {Tone, "gamma", "Gamma", Text, {}, "e.g. 1.8 (above 1 lightens)"},
      {Tone, "negate", "Negative", Flag},
      {Profile, "profile", "Library", Choice, ProfileChoices()},
      {ByteForm, "layout", "Layout", Choice, kLayoutChoices, {}, {}, {}, LayoutOf},
      {ByteForm, "column-order", "All bands of a column together", Flag, {}, {}, {}, {}, ColumnOrderOf},
      {ByteForm, "msb-first", "First pixel in bit 7", Flag, {}, {}, {}, {}, MsbFirstOf},
      {ByteForm, "invert", "White is 1", Flag, {}, {}, {}, {}, InvertOf},
      {ByteForm, "compress", "Compression", Choice, kCompressChoices},
      {Declaration, "name", "Array name", Text, {}, "from the output file's name"},
      {Declaration, "type", "Element type", Text, {}, "char", {}, {}, TypeOf},
      {Declaration, "attribute", "Attribute", Text, {}, "e.g. PROGMEM", {}, {}, AttributeOf},
      {Declaration, "2d", "Two-dimensional array", Flag},
      {Declaration, "sizes", "Width and height defines", Flag, {}, {}, {}, {}, SizesOf},
      {Declaration, "lf", "LF line ends", Flag},
  };
  return rows;
}

// A missing option and an empty value both read as "", and every check in this file treats "" as
// not given.
std::string ValueOf(const SettingValues& values, std::string_view option) {
  const auto found = values.find(std::string(option));
  return found == values.end() ? std::string() : found->second;
}

bool ProfileChosen(const SettingValues& values) { return !ValueOf(values, "profile").empty(); }

// A flag row adds only its "--option" word. Every other row also adds its value as a separate
// word, for example "--rotate" followed by "90".
void AddOption(const SettingRow& row, const SettingValues& values, std::vector<std::string>& options) {
  options.push_back("--" + std::string(row.option));
  if (row.control != SettingControlKind::Flag) options.push_back(ValueOf(values, row.option));
}

}  // namespace

std::span<const SettingRow> SettingRows() { return Rows(); }

// Searches the rows in order and returns null for an option that is not in the table.
const SettingRow* FindSettingRow(std::string_view option) {
  const auto& rows = Rows();
  const auto found =
      std::find_if(rows.begin(), rows.end(), [&](const SettingRow& row) { return row.option == option; });
  return found == rows.end() ? nullptr : &*found;
}

// Only rows with a non-empty initial value get an entry; in this table that is only threshold, at
// "128".
SettingValues InitialSettingValues() {
  SettingValues values;
  for (const SettingRow& row : Rows()) {
    if (!row.initial.empty()) values[std::string(row.option)] = std::string(row.initial);
  }
  return values;
}

// The profile is applied to a default form. Every row that has fromProfile then gets an entry,
// even an empty one, so each row the profile decides is present in the result.
SettingValues ProfileSettingValues(std::string_view profileName) {
  const Profile* profile = FindProfile(profileName);
  if (profile == nullptr) return {};
  DeclarationForm form;
  ApplyProfile(*profile, form);
  SettingValues values;
  for (const SettingRow& row : Rows()) {
    if (row.fromProfile != nullptr) values[std::string(row.option)] = row.fromProfile(form);
  }
  return values;
}

// Example: threshold "128" with dither "atkinson" gives false, and with dither "" it gives true.
// The yieldsTo check looks only at the other option's raw value, not at whether that row is given
// itself. A row with fromProfile is never given while any profile is chosen.
bool IsGiven(const SettingRow& row, const SettingValues& values) {
  if (ValueOf(values, row.option).empty()) return false;
  if (row.fromProfile != nullptr && ProfileChosen(values)) return false;
  return row.yieldsTo.empty() || ValueOf(values, row.yieldsTo).empty();
}

namespace {

// PictureAndName keeps only the SizeAndPlacement and Tone rows plus "name"; layout, profile, type
// and the other ByteForm and Declaration rows are dropped.
bool InPart(const SettingRow& row, SettingsPart part) {
  if (part == SettingsPart::All) return true;
  return row.group == SettingGroup::SizeAndPlacement || row.group == SettingGroup::Tone || row.option == "name";
}

}  // namespace

// Builds the job in the order the command line shows: the mode words first, then the given rows in
// table order, then --output, and the files last.
SettingsJob JobOfSettings(const SettingValues& values, SettingsPart part, JobMode mode, std::vector<std::string> files,
                          const std::optional<std::string>& header) {
  Job job;
  job.mode = mode;
  std::vector<std::string> typed;
  std::optional<std::string> problem;
  // Check gives "check" and Detect gives "detect". Any other mode adds no word.
  const std::string_view modeWord = mode == JobMode::Check ? "check" : mode == JobMode::Detect ? "detect" : "";
  if (!modeWord.empty()) {
    ApplyJobOption(job, modeWord);
    typed.push_back("--" + std::string(modeWord));
  }
  // Detect also asks for --profiles, both in the job and in the typed words.
  if (mode == JobMode::Detect) {
    ApplyJobOption(job, "profiles");
    typed.push_back("--profiles");
  }
  for (const SettingRow& row : Rows()) {
    // Rows outside the part, or not given, add neither words nor job options.
    if (!InPart(row, part) || !IsGiven(row, values)) continue;
    AddOption(row, values, typed);
    // Only the first refusal is kept, and ApplyJobOption is not called after it. Later rows are
    // still typed, so the words show the whole command as written.
    if (!problem) problem = ApplyJobOption(job, row.option, ValueOf(values, row.option));
  }
  // The header comes after every option and before the files.
  if (header) {
    job.output = *header;
    typed.insert(typed.end(), {"--output", *header});
  }
  typed.insert(typed.end(), files.begin(), files.end());
  job.files = std::move(files);
  // With a refusal there is no job, and the words are the typed ones. Otherwise the words come
  // from JobWords, so the command shown is the one the job holds.
  if (problem) return {std::nullopt, std::move(*problem), std::move(typed)};
  std::vector<std::string> words = JobWords(job);
  return {std::move(job), {}, std::move(words)};
}

}  // namespace strixel

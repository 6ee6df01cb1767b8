/*
 * Turns command-line options into changes to a Job, and turns a Job back into the words that would
 * make it. kJobOptions holds one row per option: its kind, whether it takes a value, a short
 * letter and a setter. ApplyJobOption finds a row by long name, marks the intake as touched for
 * Intake options, and calls the setter, which checks the text and returns a problem or nothing.
 * JobWords walks the job in the table's order through SayMode, SayPicture and SayForm, collecting
 * words in a Words buffer, then adds the files, so that parsing the words again rebuilds the job.
 * Setters share only the Job they are given, and a few read what earlier options left in it, as
 * --tiles does with --skip-empty.
 */
#include "job_options.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "c_names.h"
#include "profiles.h"

namespace strixel {
namespace {

// Caps each side of --fit and --tiles; the static_assert below keeps it equal to the number
// written in kSizeExpected.
constexpr std::uint32_t kMostFitSide = 65535;
// The largest 32-bit signed value, 2147483647. Counts, crop numbers and frame numbers stop here,
// so every cast of them to std::uint32_t keeps its value.
constexpr std::uint64_t kMostCount = 0x7FFFFFFF;

// Accepts only a whole string of decimal digits no larger than `most`. With most 255, "12" gives
// 12, while "", "12a", "-1", "+3" and "300" give nothing. A number too big for 64 bits fails
// inside from_chars.
std::optional<std::uint64_t> ParseNumber(std::string_view text, std::uint64_t most) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > most) return std::nullopt;
  return value;
}

// For example Bad("layout", "diag", "columns or rows") gives "--layout takes columns or rows, not
// 'diag'".
OptionProblem Bad(std::string_view option, std::string_view value, std::string_view expected) {
  return "--" + std::string(option) + " takes " + std::string(expected) + ", not '" + std::string(value) + "'";
}

struct DitherName {
  std::string_view name;
  DitherChoice dither;
};
// SetDither and DitherWords both read this table, so a name that is parsed and the name written
// back are the same. A choice with no row here, such as DitherChoice::None, writes no --dither
// word.
constexpr DitherName kDitherNames[] = {{"floyd-steinberg", DitherChoice::FloydSteinberg},
                                       {"atkinson", DitherChoice::Atkinson},
                                       {"bayer4", DitherChoice::Bayer4},
                                       {"bayer8", DitherChoice::Bayer8}};

OptionProblem SetLayout(Job& job, std::string_view value) {
  if (value == "columns") {
    job.form.bytes.layout = ByteLayout::Columns;
  } else if (value == "rows") {
    job.form.bytes.layout = ByteLayout::Rows;
  } else {
    return Bad("layout", value, "columns or rows");
  }
  return std::nullopt;
}

OptionProblem SetProfile(Job& job, std::string_view value) {
  const Profile* profile = FindProfile(value);
  if (profile == nullptr) {
    std::string names;
    // Joins every known profile name with ", ", so the message lists what would have been
    // accepted.
    for (const Profile& known : Profiles()) names += (names.empty() ? "" : ", ") + std::string(known.name);
    return Bad("profile", value, "one of " + names);
  }
  ApplyProfile(*profile, job.form);
  // The name is kept so that SayForm can apply the same profile to a blank form and write only
  // what differs from it.
  job.profile = std::string(value);
  return std::nullopt;
}

OptionProblem SetThreshold(Job& job, std::string_view value) {
  // "auto" clears a fixed number and a number clears auto, so the last --threshold given wins.
  if (value == "auto") {
    job.intake.autoThreshold = true;
    job.intake.threshold.reset();
    return std::nullopt;
  }
  const auto number = ParseNumber(value, 255);
  if (!number) return Bad("threshold", value, "a number from 0 to 255 or auto");
  job.intake.threshold = static_cast<int>(*number);
  job.intake.autoThreshold = false;
  return std::nullopt;
}

OptionProblem SetDither(Job& job, std::string_view value) {
  for (const DitherName& method : kDitherNames) {
    if (value == method.name) {
      job.intake.dither = method.dither;
      return std::nullopt;
    }
  }
  return Bad("dither", value, "floyd-steinberg, atkinson, bayer4 or bayer8");
}

OptionProblem SetBackground(Job& job, std::string_view value) {
  std::string_view digits = value;
  // The '#' is optional, so HexColour's bare six digits parse back as well.
  if (digits.starts_with('#')) digits.remove_prefix(1);
  std::uint32_t colour = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), colour, 16);
  // Exactly six hex digits, so the value never exceeds 0xFFFFFF; "#FF8000" gives 0xFF8000. A "0x"
  // prefix stops from_chars at the 'x' and fails the end test.
  if (digits.size() != 6 || error != std::errc() || end != digits.data() + digits.size()) {
    return Bad("background", value, "six hexadecimal digits RRGGBB");
  }
  job.intake.background = colour;
  return std::nullopt;
}

// "WxH", each side from 1 to kMostFitSide.
std::optional<std::pair<std::uint32_t, std::uint32_t>> ParseSize(std::string_view value) {
  // Splits at the first 'x' or 'X': "128x64" gives 128 and 64. "128x", "x64", "0x64" and a string
  // with no x give nothing.
  const auto x = value.find_first_of("xX");
  const auto width = x == std::string_view::npos ? std::nullopt : ParseNumber(value.substr(0, x), kMostFitSide);
  const auto height = x == std::string_view::npos ? std::nullopt : ParseNumber(value.substr(x + 1), kMostFitSide);
  if (!width || !height || *width == 0 || *height == 0) return std::nullopt;
  return std::pair{static_cast<std::uint32_t>(*width), static_cast<std::uint32_t>(*height)};
}

constexpr std::string_view kSizeExpected = "WIDTHxHEIGHT, each from 1 to 65535";
static_assert(kMostFitSide == 65535);

OptionProblem SetFit(Job& job, std::string_view value) {
  const auto size = ParseSize(value);
  if (!size) return Bad("fit", value, kSizeExpected);
  job.intake.fitWidth = size->first;
  job.intake.fitHeight = size->second;
  return std::nullopt;
}

// "WxH+X+Y": a size of at least one pixel each way, and where it starts.
OptionProblem SetCrop(Job& job, std::string_view value) {
  // For "32x16+4+8", x is 2, plus is 5 and secondPlus is 7, so the pieces are "32", "16", "4" and
  // "8". A third '+' lands in the top piece and fails there.
  const auto x = value.find_first_of("xX");
  const auto plus = value.find('+');
  const auto secondPlus = plus == std::string_view::npos ? plus : value.find('+', plus + 1);
  // The text needs an x before the first '+' and a second '+'. Otherwise every piece is empty, so
  // the npos offsets are never used to cut the string.
  const bool shaped = x < plus && secondPlus != std::string_view::npos;
  const auto part = [&](std::size_t from, std::size_t to) {
    return shaped ? ParseNumber(value.substr(from, to - from), kMostCount) : std::nullopt;
  };
  const auto width = part(0, x), height = part(x + 1, plus);
  const auto left = part(plus + 1, secondPlus), top = part(secondPlus + 1, value.size());
  if (!width || !height || !left || !top || *width == 0 || *height == 0) {
    return Bad("crop", value, "WIDTHxHEIGHT+LEFT+TOP, the width and height from 1");
  }
  job.intake.crop = CropChoice{static_cast<std::uint32_t>(*left), static_cast<std::uint32_t>(*top),
                               static_cast<std::uint32_t>(*width), static_cast<std::uint32_t>(*height)};
  return std::nullopt;
}

OptionProblem SetRotation(Job& job, std::string_view value) {
  // Only quarter turns are accepted; 0 is refused. A rotation left at 0 writes no --rotate word.
  const auto degrees = ParseNumber(value, 270);
  if (!degrees || (*degrees != 90 && *degrees != 180 && *degrees != 270)) return Bad("rotate", value, "90, 180 or 270");
  job.intake.rotation = static_cast<int>(*degrees);
  return std::nullopt;
}

OptionProblem SetFlip(Job& job, std::string_view value) {
  if (value == "h") {
    job.intake.flip = FlipChoice::Horizontal;
  } else if (value == "v") {
    job.intake.flip = FlipChoice::Vertical;
  } else {
    return Bad("flip", value, "h or v");
  }
  return std::nullopt;
}

OptionProblem SetLevels(Job& job, std::string_view value) {
  // "16,240" gives black 16 and white 240. "240,16" and "5,5" are refused because black must be
  // strictly below white.
  const auto comma = value.find(',');
  const auto black = comma == std::string_view::npos ? std::nullopt : ParseNumber(value.substr(0, comma), 255);
  const auto white = comma == std::string_view::npos ? std::nullopt : ParseNumber(value.substr(comma + 1), 255);
  if (!black || !white || *black >= *white) return Bad("levels", value, "BLACK,WHITE from 0 to 255, BLACK below WHITE");
  job.intake.levels = std::pair{static_cast<int>(*black), static_cast<int>(*white)};
  return std::nullopt;
}

OptionProblem SetGamma(Job& job, std::string_view value) {
  double gamma = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), gamma);
  // The negated range test also rejects a parsed "nan", for which every comparison is false; "inf"
  // fails the upper bound.
  if (value.empty() || error != std::errc() || end != value.data() + value.size() || !(gamma >= 0.1 && gamma <= 10)) {
    return Bad("gamma", value, "a number from 0.1 to 10");
  }
  job.intake.gamma = gamma;
  return std::nullopt;
}

OptionProblem SetCompression(Job& job, std::string_view value) {
  // "rle" is the only value. No option sets compression back to none.
  if (value != "rle") return Bad("compress", value, "rle");
  job.form.compression = Compression::Rle;
  return std::nullopt;
}

// `least` is 1 for --width and 0 for --frame; the upper bound is always kMostCount.
std::optional<std::uint32_t> ParseCount(std::string_view value, std::uint64_t least) {
  const auto number = ParseNumber(value, kMostCount);
  if (!number || *number < least) return std::nullopt;
  return static_cast<std::uint32_t>(*number);
}

OptionProblem CountExpected(std::string_view option, std::string_view value, std::uint64_t least) {
  return Bad(option, value, "a whole number from " + std::to_string(least) + " to " + std::to_string(kMostCount));
}

OptionProblem SetWidth(Job& job, std::string_view value) {
  // A bad value leaves job.width empty and returns the problem, so the outcome is decided by the
  // parse just made.
  job.width = ParseCount(value, 1);
  return job.width ? std::nullopt : CountExpected("width", value, 1);
}

OptionProblem SetFrame(Job& job, std::string_view value) {
  job.intake.frame = ParseCount(value, 0);
  return job.intake.frame ? std::nullopt : CountExpected("frame", value, 0);
}

// The name goes into code: a byte that ends a line could add code of its
// own. A name that C does not take otherwise is only warned of.
OptionProblem SetName(Job& job, std::string_view value) {
  // Only control bytes are refused here; every other byte of the name is stored as given.
  if (cnames::HasControlByte(value)) return "--name '" + std::string(value) + "' holds a control character";
  job.arrayName = std::string(value);
  return std::nullopt;
}

OptionProblem SetType(Job& job, std::string_view value) {
  if (!cnames::IsTypeName(value)) return "--type '" + std::string(value) + "' is not a C type name";
  job.form.type = std::string(value);
  return std::nullopt;
}

OptionProblem SetAttribute(Job& job, std::string_view value) {
  if (!cnames::IsPrintableText(value)) return "--attribute '" + std::string(value) + "' is not printable ASCII text";
  job.form.attribute = std::string(value);
  return std::nullopt;
}

OptionProblem SetTable(Job& job, std::string_view value) {
  // A keyword passes IsIdentifier, so it is refused on its own test.
  if (!cnames::IsIdentifier(value) || cnames::IsKeyword(value)) {
    return "--table '" + std::string(value) + "' is not a C identifier";
  }
  job.tableName = std::string(value);
  return std::nullopt;
}

// "all", or "FIRST-LAST" with FIRST at most LAST.
OptionProblem SetFrames(Job& job, std::string_view value) {
  // "all" is stored as 0 to kEveryFrame, the exact pair that FramesWords turns back into "all".
  if (value == "all") {
    job.intake.frames = FramesChoice{0, kEveryFrame};
    return std::nullopt;
  }
  // "2-5" gives frames 2 to 5 and "3-3" gives one frame; "5-2" is refused. The split is at the
  // first '-'.
  const auto dash = value.find('-');
  const auto first = dash == std::string_view::npos ? std::nullopt : ParseNumber(value.substr(0, dash), kMostCount);
  const auto last = dash == std::string_view::npos ? std::nullopt : ParseNumber(value.substr(dash + 1), kMostCount);
  if (!first || !last || *first > *last) return Bad("frames", value, "all or FIRST-LAST, FIRST at most LAST");
  job.intake.frames = FramesChoice{static_cast<std::uint32_t>(*first), static_cast<std::uint32_t>(*last)};
  return std::nullopt;
}

OptionProblem SetTiles(Job& job, std::string_view value) {
  const auto size = ParseSize(value);
  if (!size) return Bad("tiles", value, kSizeExpected);
  // Carries over a --skip-empty given earlier, so the two options may come in either order.
  const bool skipEmpty = job.tiles && job.tiles->skipEmpty;
  job.tiles = TilesChoice{size->first, size->second, skipEmpty};
  return std::nullopt;
}

OptionProblem SetSkipEmpty(Job& job, std::string_view) {
  // Without an earlier --tiles, this creates a default TilesChoice only to hold the flag; a later
  // --tiles keeps it.
  if (!job.tiles) job.tiles = TilesChoice{};
  job.tiles->skipEmpty = true;
  return std::nullopt;
}

OptionProblem SetMode(Job& job, JobMode mode) {
  // Any mode may replace Convert, and the same mode may be given twice. Once one of Check, Detect
  // or Decode is set, any other of them is refused.
  if (job.mode != JobMode::Convert && job.mode != mode) return "--check, --detect and --decode exclude each other";
  job.mode = mode;
  return std::nullopt;
}

using Kind = JobOptionKind;

// In the order of the workbench's boxes, which is the order of the words
// of the command line it shows: the mode, the picture, the tone, the
// profile and the byte form, the declaration, then what the other modes
// and several pictures take.
constexpr JobOption kJobOptions[] = {
    {"check", Kind::General, false, 0, [](Job& j, std::string_view) { return SetMode(j, JobMode::Check); }},
    {"detect", Kind::General, false, 0, [](Job& j, std::string_view) { return SetMode(j, JobMode::Detect); }},
    {"decode", Kind::General, false, 0, [](Job& j, std::string_view) { return SetMode(j, JobMode::Decode); }},
    {"profiles", Kind::Profiles, false, 0,
     [](Job& j, std::string_view) -> OptionProblem { return j.nameProfiles = true, std::nullopt; }},
    {"crop", Kind::Intake, true, 0, SetCrop},
    {"trim", Kind::Intake, false, 0,
     [](Job& j, std::string_view) -> OptionProblem { return j.intake.trim = true, std::nullopt; }},
    {"rotate", Kind::Intake, true, 0, SetRotation},
    {"flip", Kind::Intake, true, 0, SetFlip},
    {"fit", Kind::Intake, true, 0, SetFit},
    {"pad", Kind::Intake, false, 0,
     [](Job& j, std::string_view) -> OptionProblem { return j.intake.pad = true, std::nullopt; }},
    {"background", Kind::Intake, true, 0, SetBackground},
    {"frame", Kind::Intake, true, 0, SetFrame},
    {"frames", Kind::Intake, true, 0, SetFrames},
    {"tiles", Kind::Sequence, true, 0, SetTiles},
    {"skip-empty", Kind::Sequence, false, 0, SetSkipEmpty},
    {"dither", Kind::Intake, true, 0, SetDither},
    {"threshold", Kind::Intake, true, 0, SetThreshold},
    {"levels", Kind::Intake, true, 0, SetLevels},
    {"gamma", Kind::Intake, true, 0, SetGamma},
    {"negate", Kind::Intake, false, 0,
     [](Job& j, std::string_view) -> OptionProblem { return j.intake.negate = true, std::nullopt; }},
    {"profile", Kind::Profile, true, 0, SetProfile},
    {"layout", Kind::ByteForm, true, 0, SetLayout},
    {"column-order", Kind::ByteForm, false, 0,
     [](Job& j, std::string_view) -> OptionProblem { return j.form.bytes.columnOrder = true, std::nullopt; }},
    {"msb-first", Kind::ByteForm, false, 0,
     [](Job& j, std::string_view) -> OptionProblem { return j.form.bytes.msbFirst = true, std::nullopt; }},
    {"invert", Kind::ByteForm, false, 0,
     [](Job& j, std::string_view) -> OptionProblem { return j.form.bytes.invert = true, std::nullopt; }},
    {"compress", Kind::Compress, true, 0, SetCompression},
    {"name", Kind::General, true, 0, SetName},
    {"type", Kind::Declaration, true, 0, SetType},
    {"attribute", Kind::Declaration, true, 0, SetAttribute},
    {"2d", Kind::Declaration, false, 0,
     [](Job& j, std::string_view) -> OptionProblem { return j.form.array = ArrayForm::TwoDimensional, std::nullopt; }},
    {"sizes", Kind::Declaration, false, 0,
     [](Job& j, std::string_view) -> OptionProblem { return j.form.sizes = true, std::nullopt; }},
    {"lf", Kind::Declaration, false, 0,
     [](Job& j, std::string_view) -> OptionProblem { return j.form.lineFeeds = true, std::nullopt; }},
    {"width", Kind::Width, true, 0, SetWidth},
    {"output", Kind::Bundle, true, 'o',
     [](Job& j, std::string_view v) -> OptionProblem { return j.output = v, std::nullopt; }},
    {"table", Kind::Bundle, true, 0, SetTable},
};

// JobWords' words, option by option.
class Words {
 public:
  // Writes only flags that are on, as one "--name" word.
  void Flag(std::string_view option, bool given) {
    if (given) words_.push_back("--" + std::string(option));
  }
  // An absent value writes nothing; a present one writes two words, the option and then its value.
  void Value(std::string_view option, const std::optional<std::string>& value) {
    if (!value) return;
    words_.push_back("--" + std::string(option));
    words_.push_back(*value);
  }
  // SayPicture compares this count before and after its words to tell whether any intake word was
  // written.
  std::size_t Count() const { return words_.size(); }
  // Moves the words out, leaving the buffer in a moved-from state; JobWords calls it once, at the
  // end.
  std::vector<std::string> Taken() { return std::move(words_); }

 private:
  std::vector<std::string> words_;
};

// (128, 64) gives "128x64", the form ParseSize reads.
std::string SizeWords(std::uint32_t width, std::uint32_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

std::string HexColour(std::uint32_t colour) {
  char digits[8];
  // Masks the colour to 24 bits and writes six uppercase digits with no '#': 0xFF8000 gives
  // "FF8000". Eight bytes hold the six digits and the terminator.
  std::snprintf(digits, sizeof digits, "%06X", static_cast<unsigned>(colour & 0xFFFFFF));
  return digits;
}

std::string GammaWords(double gamma) {
  char digits[32];
  // to_chars without a precision writes the shortest text that reads back to the same double, so
  // 2.2 gives "2.2" and reparsing restores the same gamma.
  const auto end = std::to_chars(digits, digits + sizeof digits, gamma).ptr;
  return std::string(digits, end);
}

std::optional<std::string> DitherWords(DitherChoice dither) {
  for (const DitherName& method : kDitherNames) {
    if (method.dither == dither) return std::string(method.name);
  }
  return std::nullopt;
}

std::optional<std::string> FramesWords(const std::optional<FramesChoice>& frames) {
  if (!frames) return std::nullopt;
  // Only the exact pair stored for "all" is written as "all"; any other range is written as
  // FIRST-LAST.
  if (frames->first == 0 && frames->last == kEveryFrame) return "all";
  return std::to_string(frames->first) + "-" + std::to_string(frames->last);
}

void SayMode(const Job& job, Words& words) {
  // The mode holds one value, so at most one of the three mode flags is written.
  words.Flag("check", job.mode == JobMode::Check);
  words.Flag("detect", job.mode == JobMode::Detect);
  words.Flag("decode", job.mode == JobMode::Decode);
  words.Flag("profiles", job.nameProfiles);
}

void SayPicture(const IntakeChoices& intake, const std::optional<TilesChoice>& tiles, Words& words) {
  // Records the word count so that the end of the function knows whether this call added any
  // intake word.
  const std::size_t before = words.Count();
  const auto& crop = intake.crop;
  words.Value("crop", crop ? std::optional(SizeWords(crop->width, crop->height) + "+" + std::to_string(crop->left) +
                                           "+" + std::to_string(crop->top))
                           : std::nullopt);
  words.Flag("trim", intake.trim);
  words.Value("rotate", intake.rotation != 0 ? std::optional(std::to_string(intake.rotation)) : std::nullopt);
  words.Value("flip", intake.flip == FlipChoice::None         ? std::nullopt
                      : intake.flip == FlipChoice::Horizontal ? std::optional<std::string>("h")
                                                              : std::optional<std::string>("v"));
  words.Value("fit", intake.fitWidth && intake.fitHeight ? std::optional(SizeWords(*intake.fitWidth, *intake.fitHeight))
                                                         : std::nullopt);
  words.Flag("pad", intake.pad);
  // Compared with a default-constructed IntakeChoices, so only a colour other than the default is
  // written; gamma below works the same way.
  const bool otherBackground = intake.background != IntakeChoices{}.background;
  words.Value("background", otherBackground ? std::optional(HexColour(intake.background)) : std::nullopt);
  words.Value("frame", intake.frame ? std::optional(std::to_string(*intake.frame)) : std::nullopt);
  words.Value("frames", FramesWords(intake.frames));
  words.Value("tiles",
              tiles && tiles->width != 0 ? std::optional(SizeWords(tiles->width, tiles->height)) : std::nullopt);
  words.Flag("skip-empty", tiles && tiles->skipEmpty);
  words.Value("dither", DitherWords(intake.dither));
  // Auto is tested first; SetThreshold never leaves both auto and a number set.
  words.Value("threshold", intake.autoThreshold ? std::optional<std::string>("auto")
                           : intake.threshold   ? std::optional(std::to_string(*intake.threshold))
                                                : std::nullopt);
  words.Value("levels", intake.levels ? std::optional(std::to_string(intake.levels->first) + "," +
                                                      std::to_string(intake.levels->second))
                                      : std::nullopt);
  words.Value("gamma", intake.gamma != IntakeChoices{}.gamma ? std::optional(GammaWords(intake.gamma)) : std::nullopt);
  words.Flag("negate", intake.negate);
  // Pictures of any kind are let in by any intake option, even one that
  // changes nothing: the background's is the one that says so alone.
  if (intake.anyPicture && words.Count() == before) words.Value("background", HexColour(intake.background));
}

// The form, as the changes to what the profile, or none, made of it.
void SayForm(const Job& job, Words& words) {
  DeclarationForm base;
  // If FindProfile no longer knows the stored name, no --profile word is written, and the
  // comparison is made against a plain form.
  const Profile* profile = job.profile ? FindProfile(*job.profile) : nullptr;
  if (profile != nullptr) {
    words.Value("profile", *job.profile);
    ApplyProfile(*profile, base);
  }
  const DeclarationForm& form = job.form;
  const bool otherLayout = form.bytes.layout != base.bytes.layout;
  // The layout is compared both ways, so a move back to columns after a rows profile is written
  // too.
  words.Value("layout", otherLayout
                            ? std::optional<std::string>(form.bytes.layout == ByteLayout::Rows ? "rows" : "columns")
                            : std::nullopt);
  // Options only ever turn these flags on, so only a flag that is on beyond the base needs a word.
  words.Flag("column-order", form.bytes.columnOrder && !base.bytes.columnOrder);
  words.Flag("msb-first", form.bytes.msbFirst && !base.bytes.msbFirst);
  words.Flag("invert", form.bytes.invert && !base.bytes.invert);
  words.Value("compress", form.compression == Compression::Rle ? std::optional<std::string>("rle") : std::nullopt);
  words.Value("name", job.arrayName);
  words.Value("type", form.type != base.type ? std::optional(form.type) : std::nullopt);
  words.Value("attribute", form.attribute != base.attribute ? std::optional(form.attribute) : std::nullopt);
  words.Flag("2d", form.array == ArrayForm::TwoDimensional);
  words.Flag("sizes", form.sizes && !base.sizes);
  words.Flag("lf", form.lineFeeds && !base.lineFeeds);
}

// A file whose name starts with '-' would be taken for an option.
bool LooksLikeOption(const std::string& file) { return file.size() > 1 && file.front() == '-'; }

}  // namespace

// The span covers the whole table in its declared order.
std::span<const JobOption> JobOptions() { return kJobOptions; }

const JobOption* FindJobOption(std::string_view name) {
  // Linear search by long name only; the short letter is not searched. Returns nullptr for an
  // unknown name.
  const auto found = std::find_if(std::begin(kJobOptions), std::end(kJobOptions),
                                  [name](const JobOption& option) { return option.name == name; });
  return found == std::end(kJobOptions) ? nullptr : found;
}

OptionProblem ApplyJobOption(Job& job, std::string_view name, std::string_view value) {
  const JobOption* option = FindJobOption(name);
  if (option == nullptr) return "unrecognized option '--" + std::string(name) + "'";
  // Set before the setter runs, so an intake option whose value is refused still marks the job as
  // letting any picture in.
  if (option->kind == JobOptionKind::Intake) job.intake.anyPicture = true;
  return option->apply(job, value);
}

std::vector<std::string> JobWords(const Job& job) {
  Words words;
  SayMode(job, words);
  SayPicture(job.intake, job.tiles, words);
  SayForm(job, words);
  words.Value("width", job.width ? std::optional(std::to_string(*job.width)) : std::nullopt);
  words.Value("output", job.output);
  words.Value("table", job.tableName);
  std::vector<std::string> all = words.Taken();
  // A "--" before the files stops one that starts with '-' from being read as an option. A lone
  // "-" is longer than nothing but not than one byte, so it needs no "--".
  if (std::any_of(job.files.begin(), job.files.end(), LooksLikeOption)) all.emplace_back("--");
  all.insert(all.end(), job.files.begin(), job.files.end());
  return all;
}

}  // namespace strixel

/*
 * Turns strixel-cli's arguments into a CliRequest and refuses combinations that the chosen mode
 * cannot use. ParseArguments hands every row of kOptionTable to cli::ParseArguments, whose
 * callback finds each option's row by id. It records the id and kind in an OptionsSeen, marks the
 * request as wanting the picture intake for any Intake option, and runs the row's setter, which
 * parses one value and returns a problem or nothing. Only after all operands are taken do
 * CheckCombination and CheckBundle judge the options seen against the final mode and form. Their
 * result therefore does not depend on the order in which the options were written; the operand
 * count is checked last.
 */
#include "cli_options.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "bundle_conversion.h"
#include "c_names.h"
#include "option_table.h"
#include "profiles.h"

namespace strixel {
namespace {

// Returned unchanged by HelpText. Its exit status list must keep in step with ExitCodeOf in the
// messages code, which maps results to 0 through 4.
constexpr std::string_view kHelp =
    R"(Usage: strixel-cli [OPTION]... SOURCE DEST
       strixel-cli --check [OPTION]... SOURCE DEST
       strixel-cli [--check] [OPTION]... --output HEADER SOURCE...
       strixel-cli --detect [PICTURE OPTION]... [--name NAME] [--profiles] PICTURE TEXT
       strixel-cli --decode [--width W] [--name NAME] [--compress rle] [BYTE OPTION]...
                            TEXT PICTURE
Converts a picture into a C array declaration and writes it to DEST ("-" for
standard output). Without options SOURCE is a one-bit BMP, and the array
holds column bytes: 8 vertical pixels a byte, the top one in bit 0, black as
1, band of 8 rows after band, each band from left to right, in a
"static const char" array with CR LF line ends.

Output:
  --name NAME          the array name; by default DEST's file name less its
                       extension, or SOURCE's when DEST is "-"
  --2d                 a two-dimensional array, one brace group a line
  -q, --quiet          print nothing after a successful conversion
  --preview[=STYLE]    print the one-bit picture on standard error: "blocks",
                       two pixel rows a character (the default), or "ascii",
                       rows of '#' (black) and '.' (white)
  --progress           show how far a long conversion has come, on a terminal

Several pictures in one header:
  -o, --output HEADER  every SOURCE (at most 4096) becomes an array of its
                       own in HEADER, named after its file name less its
                       extension, in the order given, all in one form;
                       HEADER is replaced only when every one converted
  --table NAME         with --output: after the arrays, NAME_TABLE_COUNT and
                       NAME_table, an array of NAME_entry: each array's
                       first element and element count, its width and
                       height where the form defines them, its decoded
                       size when coded

Profiles: everything a library needs, so that no bit order need be known;
options after --profile change what it set:
  --profile NAME       one of
    u8g2-xbm           u8g2 drawXBM: rows, the left pixel in bit 0
    u8g2-bitmap        u8g2 drawBitmap: rows, the left pixel in bit 7
    adafruit-bitmap    Adafruit GFX drawBitmap: rows, the left pixel in bit 7
    framebuf-mono-vlsb MicroPython framebuf MONO_VLSB: column bytes
    framebuf-mono-hlsb MicroPython framebuf MONO_HLSB: rows, left in bit 7
    framebuf-mono-hmsb MicroPython framebuf MONO_HMSB: rows, left in bit 0
    ssd1306            an SSD1306's memory: column bytes
    xbm                an X bitmap: NAME_width and NAME_height defines and
                       "static unsigned char NAME_bits[]", rows, the left
                       pixel in bit 0, LF line ends
                       The u8g2 profiles write "unsigned char" and
                       U8X8_PROGMEM, Adafruit's "unsigned char" and PROGMEM,
                       the others uint8_t; all but xbm add --sizes.

Byte form:
  --layout columns|rows  column bytes (the default), or row bytes: 8
                       horizontal pixels a byte, the left one in bit 0, each
                       row padded with 0 bits to whole bytes; the height may
                       then be any number
  --column-order       columns: all bands of one column together
  --msb-first          the top (columns) or left (rows) pixel in bit 7
  --invert             white is 1

Declaration:
  --type TYPE          the element type in place of char, e.g. uint8_t (the
                       header then includes <stdint.h>) or "unsigned char"
  --attribute TEXT     written after the brackets, e.g. PROGMEM
  --sizes              NAME_WIDTH and NAME_HEIGHT defines before the array
                       and a compile-time check of its size after it
  --lf                 LF line ends in place of CR LF
  --tiles WxH          cut the picture into tiles of W x H, left to right,
                       then top to bottom, into NAME[TILES][BYTES] after
                       NAME_TILE_COUNT
  --skip-empty         with --tiles: leave out blank tiles, and write
                       NAME_tile_index, each place's tile or -1
  --compress rle       the bytes run-length coded (docs/rle.md) in a
                       one-dimensional array, after a NAME_SIZE define of
                       the bytes they decode to; strixel_rle.h decodes them.
                       The share of the plain size is shown unless --quiet.

Pictures of any kind: with any of these options SOURCE may be a PNG, GIF,
JPEG, PBM/PGM/PPM or BMP file of any depth, recognised by its contents:
  --threshold N        black where a pixel's luma is below N (0-255; 128
                       when no other choice is made)
  --threshold auto     N chosen by Otsu's method
  --dither METHOD      floyd-steinberg, atkinson, bayer4 or bayer8
  --background RRGGBB  the colour under transparency (default FFFFFF)
  --fit WxH            scale to fit inside W x H, keeping the aspect ratio,
                       centred on the background
  --pad                add background rows at the bottom up to a multiple
                       of 8
  --frame N            the frame of an animated GIF, counted from 0
  --frames all|FIRST-LAST  several frames, each as --frame makes it, in
                       NAME[FRAMES][BYTES] after NAME_FRAME_COUNT; with
                       --sizes NAME_delays_ms too (docs/guide.md)
Before the fit, in this order:
  --crop WxH+X+Y       keep the W x H pixels whose top left is at X,Y
  --trim               cut away the border that the threshold sees as the
                       background colour
  --rotate DEGREES     turn clockwise by 90, 180 or 270
  --flip h|v           mirror left to right (h) or top to bottom (v)
  --levels BLACK,WHITE grey values (0-255) that become black and white,
                       linear between
  --gamma G            255 * (luma / 255) ^ (1 / G), G from 0.1 to 10: above
                       1 lightens the middle greys, below 1 darkens them
  --negate             black for white
Luma is (299 R + 587 G + 114 B + 500) / 1000 after transparency is laid
over the background. Pictures of more than 268435456 pixels (16384 x 16384)
are refused. Without these options only a one-bit BMP converts, its kind
taken from the extension of SOURCE's name. SOURCE "-" reads standard input.

Other modes:
  --check              convert in memory and compare with DEST, which is
                       never written
  --detect             print every byte form whose bytes for PICTURE are
                       the values in TEXT, as the options that give it
  --decode             turn the array in TEXT back into PICTURE: a .bmp,
                       .pbm or .png file, or "-" for a preview on standard
                       output
  --width W            the picture's width, when TEXT does not tell it
  --compress rle       with --decode: the array is run-length coded
  --name NAME          with --decode and --detect: the array to read when
                       TEXT holds several
  --profiles           with --detect: the profiles that write each form,
                       after its options: (profiles: NAME, NAME)

  -h, --help           show this text and exit
      --version        show the version and exit

The outcome goes to standard error; after a failure a second line names
the file and the reason.

Exit status:
  0   converted; --check: the same; --detect: a form found
  1   the source cannot be loaded
  2   the source is not a one-bit bitmap
  3   the height is not a multiple of 8 (columns layout)
  4   the destination cannot be written
  5   --check: the text differs; --detect: no form gives the bytes
  6   the text cannot be read (--decode, --check, --detect)
  64  wrong usage
)";

// Ids for -h, -q and -o are their letters. The long-only options start at 256, above every char
// value, so no id can equal a letter's; RowOf finds rows by these ids.
enum OptionCode : int {
  kHelpOption = 'h',
  kQuietOption = 'q',
  kOutputOption = 'o',
  kFirstLongOption = 256,
  kVersionOption = kFirstLongOption,
  kTwoDimensionalOption,
  kNameOption,
  kPreviewOption,
  kProgressOption,
  kLayoutOption,
  kColumnOrderOption,
  kMsbFirstOption,
  kInvertOption,
  kTypeOption,
  kAttributeOption,
  kSizesOption,
  kLfOption,
  kThresholdOption,
  kDitherOption,
  kBackgroundOption,
  kFitOption,
  kPadOption,
  kFrameOption,
  kCropOption,
  kTrimOption,
  kRotateOption,
  kFlipOption,
  kLevelsOption,
  kGammaOption,
  kNegateOption,
  kCheckOption,
  kDetectOption,
  kDecodeOption,
  kWidthOption,
  kProfileOption,
  kProfilesOption,
  kCompressOption,
  kTableOption,
  kFramesOption,
  kTilesOption,
  kSkipEmptyOption,
};

// The largest side that ParseSize accepts, for --fit and --tiles; the static_assert below keeps
// kSizeExpected's text in step with it.
constexpr std::uint32_t kMostFitSide = 65535;
// The bound for counts, frame numbers, crop parts and --width. It is the largest signed 32-bit
// value, so the later casts to std::uint32_t lose nothing.
constexpr std::uint64_t kMostCount = 0x7FFFFFFF;

// Accepts only plain decimal digits spanning the whole text: from_chars into an unsigned type
// takes no sign and no spaces. A value past uint64 fails with an error, and one above `most` is
// refused too. For example, "12a" stops at 'a' and is refused, and "300" with most 255 is refused.
std::optional<std::uint64_t> ParseNumber(std::string_view text, std::uint64_t most) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > most) return std::nullopt;
  return value;
}

// What one option did to the request: nothing wrong, or the problem.
using OptionProblem = std::optional<std::string>;

// For example Bad("layout", "diag", "columns or rows") gives "--layout takes columns or rows, not
// 'diag'".
OptionProblem Bad(std::string_view option, std::string_view value, std::string_view expected) {
  return "--" + std::string(option) + " takes " + std::string(expected) + ", not '" + std::string(value) + "'";
}

// Names are matched exactly and case-sensitively; a later --layout replaces an earlier one,
// because options are applied in the order given.
OptionProblem SetLayout(CliRequest& request, std::string_view value) {
  if (value == "columns") {
    request.form.bytes.layout = ByteLayout::Columns;
  } else if (value == "rows") {
    request.form.bytes.layout = ByteLayout::Rows;
  } else {
    return Bad("layout", value, "columns or rows");
  }
  return std::nullopt;
}

// An unknown name is answered with every known profile, joined by ", " in the order Profiles()
// gives. Because options are applied in command-line order, form options written after --profile
// change what ApplyProfile set.
OptionProblem SetProfile(CliRequest& request, std::string_view value) {
  const Profile* profile = FindProfile(value);
  if (profile == nullptr) {
    std::string names;
    for (const Profile& known : Profiles()) names += (names.empty() ? "" : ", ") + std::string(known.name);
    return Bad("profile", value, "one of " + names);
  }
  ApplyProfile(*profile, request.form);
  return std::nullopt;
}

OptionProblem SetPreview(CliRequest& request, const std::optional<std::string>& value) {
  // A bare --preview, with no value, means the blocks style.
  const std::string_view style = value ? std::string_view(*value) : "blocks";
  if (style == "blocks") {
    request.preview = PreviewStyle::Blocks;
  } else if (style == "ascii") {
    request.preview = PreviewStyle::Ascii;
  } else {
    return Bad("preview", style, "blocks or ascii");
  }
  return std::nullopt;
}

// "auto" and a number replace each other, so the last one written wins. For example, "--threshold
// auto --threshold 100" leaves threshold 100 with autoThreshold false, which the --tiles check
// later accepts.
OptionProblem SetThreshold(IntakeChoices& intake, std::string_view value) {
  if (value == "auto") {
    intake.autoThreshold = true;
    // The fixed value is cleared so that a number given earlier does not stay beside the automatic
    // choice.
    intake.threshold.reset();
    return std::nullopt;
  }
  const auto number = ParseNumber(value, 255);
  if (!number) return Bad("threshold", value, "a number from 0 to 255 or auto");
  intake.threshold = static_cast<int>(*number);
  intake.autoThreshold = false;
  return std::nullopt;
}

OptionProblem SetDither(IntakeChoices& intake, std::string_view value) {
  // Each accepted name with its choice; the refusal message lists the same four names.
  const struct {
    std::string_view name;
    DitherChoice dither;
  } methods[] = {{"floyd-steinberg", DitherChoice::FloydSteinberg},
                 {"atkinson", DitherChoice::Atkinson},
                 {"bayer4", DitherChoice::Bayer4},
                 {"bayer8", DitherChoice::Bayer8}};
  for (const auto& method : methods) {
    if (value == method.name) {
      intake.dither = method.dither;
      return std::nullopt;
    }
  }
  return Bad("dither", value, "floyd-steinberg, atkinson, bayer4 or bayer8");
}

// An optional leading '#' is dropped, and exactly six hexadecimal digits must remain. For example,
// "#FF8000" gives 0xFF8000, while "0xFFFFFF" fails because from_chars stops at the 'x'. Seven
// digits fail the size test even though they parse.
OptionProblem SetBackground(IntakeChoices& intake, std::string_view value) {
  std::string_view digits = value;
  if (digits.starts_with('#')) digits.remove_prefix(1);
  std::uint32_t colour = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), colour, 16);
  // The size test also refuses fewer digits, so "FFF" is not taken as a short form.
  if (digits.size() != 6 || error != std::errc() || end != digits.data() + digits.size()) {
    return Bad("background", value, "six hexadecimal digits RRGGBB");
  }
  intake.background = colour;
  return std::nullopt;
}

// "WxH", each side from 1 to kMostFitSide.
std::optional<std::pair<std::uint32_t, std::uint32_t>> ParseSize(std::string_view value) {
  const auto x = value.find_first_of("xX");
  // Without a separator both sides stay empty, so substr is never reached with npos.
  const auto width = x == std::string_view::npos ? std::nullopt : ParseNumber(value.substr(0, x), kMostFitSide);
  const auto height = x == std::string_view::npos ? std::nullopt : ParseNumber(value.substr(x + 1), kMostFitSide);
  if (!width || !height || *width == 0 || *height == 0) return std::nullopt;
  return std::pair{static_cast<std::uint32_t>(*width), static_cast<std::uint32_t>(*height)};
}

constexpr std::string_view kSizeExpected = "WIDTHxHEIGHT, each from 1 to 65535";
static_assert(kMostFitSide == 65535);

// Both fit sides are set together, from the one validated pair.
OptionProblem SetFit(IntakeChoices& intake, std::string_view value) {
  const auto size = ParseSize(value);
  if (!size) return Bad("fit", value, kSizeExpected);
  intake.fitWidth = size->first;
  intake.fitHeight = size->second;
  return std::nullopt;
}

// "WxH+X+Y": a size of at least one pixel each way, and where it starts.
OptionProblem SetCrop(IntakeChoices& intake, std::string_view value) {
  const auto x = value.find_first_of("xX");
  const auto plus = value.find('+');
  const auto secondPlus = plus == std::string_view::npos ? plus : value.find('+', plus + 1);
  // A text with no '+' still passes x < plus, because plus is npos, but then secondPlus is npos
  // too, so it is not shaped.
  const bool shaped = x < plus && secondPlus != std::string_view::npos;
  // Returns nothing without calling substr when the text is not shaped, since the positions may
  // then be npos.
  const auto part = [&](std::size_t from, std::size_t to) {
    return shaped ? ParseNumber(value.substr(from, to - from), kMostCount) : std::nullopt;
  };
  const auto width = part(0, x), height = part(x + 1, plus);
  const auto left = part(plus + 1, secondPlus), top = part(secondPlus + 1, value.size());
  if (!width || !height || !left || !top || *width == 0 || *height == 0) {
    return Bad("crop", value, "WIDTHxHEIGHT+LEFT+TOP, the width and height from 1");
  }
  // CropChoice takes left and top first, then width and height, which is not the order they are
  // written in.
  intake.crop = CropChoice{static_cast<std::uint32_t>(*left), static_cast<std::uint32_t>(*top),
                           static_cast<std::uint32_t>(*width), static_cast<std::uint32_t>(*height)};
  return std::nullopt;
}

OptionProblem SetRotation(IntakeChoices& intake, std::string_view value) {
  // Parsing with a most of 270 refuses larger numbers early; the test after it also refuses 0 and
  // any value other than a quarter turn.
  const auto degrees = ParseNumber(value, 270);
  if (!degrees || (*degrees != 90 && *degrees != 180 && *degrees != 270)) return Bad("rotate", value, "90, 180 or 270");
  intake.rotation = static_cast<int>(*degrees);
  return std::nullopt;
}

// Only one flip is held, so a later --flip replaces an earlier one rather than adding to it.
OptionProblem SetFlip(IntakeChoices& intake, std::string_view value) {
  if (value == "h") {
    intake.flip = FlipChoice::Horizontal;
  } else if (value == "v") {
    intake.flip = FlipChoice::Vertical;
  } else {
    return Bad("flip", value, "h or v");
  }
  return std::nullopt;
}

// Splits at the first comma. Black must be strictly below white: "0,255" is taken, while "128,128"
// and "200,100" are refused. In "1,2,3" the white part "2,3" fails the digit test.
OptionProblem SetLevels(IntakeChoices& intake, std::string_view value) {
  const auto comma = value.find(',');
  const auto black = comma == std::string_view::npos ? std::nullopt : ParseNumber(value.substr(0, comma), 255);
  const auto white = comma == std::string_view::npos ? std::nullopt : ParseNumber(value.substr(comma + 1), 255);
  if (!black || !white || *black >= *white) return Bad("levels", value, "BLACK,WHITE from 0 to 255, BLACK below WHITE");
  intake.levels = std::pair{static_cast<int>(*black), static_cast<int>(*white)};
  return std::nullopt;
}

OptionProblem SetGamma(IntakeChoices& intake, std::string_view value) {
  double gamma = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), gamma);
  // The range test is written negated so that a "nan" value, whose comparisons are all false, is
  // refused as well. "inf" fails the upper bound, and from_chars accepts forms such as "2.2" or
  // "1e0".
  if (value.empty() || error != std::errc() || end != value.data() + value.size() || !(gamma >= 0.1 && gamma <= 10)) {
    return Bad("gamma", value, "a number from 0.1 to 10");
  }
  intake.gamma = gamma;
  return std::nullopt;
}

// "rle" is the only coding, so any other value is refused; the same setter serves conversion and
// --decode.
OptionProblem SetCompression(CliRequest& request, std::string_view value) {
  if (value != "rle") return Bad("compress", value, "rle");
  request.form.compression = Compression::Rle;
  return std::nullopt;
}

// `least` lets --frame accept 0 while --width starts at 1. The kMostCount bound keeps the
// narrowing cast exact, and `target` is left untouched on failure.
OptionProblem SetCount(std::optional<std::uint32_t>& target, std::string_view option, std::string_view value,
                       std::uint64_t least) {
  const auto number = ParseNumber(value, kMostCount);
  if (!number || *number < least) {
    return Bad(option, value, "a whole number from " + std::to_string(least) + " to " + std::to_string(kMostCount));
  }
  target = static_cast<std::uint32_t>(*number);
  return std::nullopt;
}

// The name goes into code: a byte that ends a line could add code of its
// own. A name that C does not take otherwise is only warned of.
OptionProblem SetName(CliRequest& request, std::string_view value) {
  if (cnames::HasControlByte(value)) return "--name '" + std::string(value) + "' holds a control character";
  // Kept exactly as given; ArrayNameFor prefers it to any name drawn from a file, and
  // WarnOfArrayName later warns of names that C does not take.
  request.arrayName = std::string(value);
  return std::nullopt;
}

OptionProblem SetType(CliRequest& request, std::string_view value) {
  // The type is written into the declaration, so only text that cnames accepts as a C type name is
  // kept.
  if (!cnames::IsTypeName(value)) return "--type '" + std::string(value) + "' is not a C type name";
  request.form.type = std::string(value);
  return std::nullopt;
}

OptionProblem SetAttribute(CliRequest& request, std::string_view value) {
  // Written after the brackets in the declaration, so only printable ASCII text is kept.
  if (!cnames::IsPrintableText(value)) return "--attribute '" + std::string(value) + "' is not printable ASCII text";
  request.form.attribute = std::string(value);
  return std::nullopt;
}

// Unlike --name, which is only warned of, a table name that is not an identifier, or is a keyword,
// is refused outright.
OptionProblem SetTable(CliRequest& request, std::string_view value) {
  if (!cnames::IsIdentifier(value) || cnames::IsKeyword(value)) {
    return "--table '" + std::string(value) + "' is not a C identifier";
  }
  request.tableName = std::string(value);
  return std::nullopt;
}

OptionProblem SetFrame(IntakeChoices& intake, std::string_view value) {
  std::optional<std::uint32_t> frame;
  // SetCount writes into an optional, so the value passes through a local one; it is set whenever
  // no problem comes back.
  if (auto problem = SetCount(frame, "frame", value, 0)) return problem;
  intake.frame = *frame;
  return std::nullopt;
}

// "all", or "FIRST-LAST" with FIRST at most LAST.
OptionProblem SetFrames(IntakeChoices& intake, std::string_view value) {
  if (value == "all") {
    intake.frames = FramesChoice{0, kEveryFrame};
    return std::nullopt;
  }
  const auto dash = value.find('-');
  const auto first = dash == std::string_view::npos ? std::nullopt : ParseNumber(value.substr(0, dash), kMostCount);
  const auto last = dash == std::string_view::npos ? std::nullopt : ParseNumber(value.substr(dash + 1), kMostCount);
  if (!first || !last || *first > *last) return Bad("frames", value, "all or FIRST-LAST, FIRST at most LAST");
  intake.frames = FramesChoice{static_cast<std::uint32_t>(*first), static_cast<std::uint32_t>(*last)};
  return std::nullopt;
}

OptionProblem SetTiles(CliRequest& request, std::string_view value) {
  const auto size = ParseSize(value);
  if (!size) return Bad("tiles", value, kSizeExpected);
  // An earlier --skip-empty is kept, so the two options may come in either order.
  const bool skipEmpty = request.tiles && request.tiles->skipEmpty;
  request.tiles = TilesChoice{size->first, size->second, skipEmpty};
  return std::nullopt;
}

OptionProblem SetSkipEmpty(CliRequest& request) {
  // With no --tiles yet, a default choice holds the flag. CheckSequenceCombination later refuses
  // --skip-empty without --tiles, so ParseArguments does not return that default size.
  if (!request.tiles) request.tiles = TilesChoice{};
  request.tiles->skipEmpty = true;
  return std::nullopt;
}

OptionProblem SetMode(CliRequest& request, CliMode mode) {
  // Convert is the starting mode and is never set here. Repeating the same mode, as in "--check
  // --check", is accepted; a second, different mode is refused.
  if (request.mode != CliMode::Convert && request.mode != mode)
    return "--check, --detect and --decode exclude each other";
  request.mode = mode;
  return std::nullopt;
}

// What kind of option each is: the modes say which kinds they take.
enum class OptionKind {
  General,      // --help, --version, --quiet, --name, --check, --detect, --decode
  Output,       // --preview, --progress
  Declaration,  // --2d, --type, --attribute, --sizes, --lf
  ByteForm,     // --layout, --column-order, --msb-first, --invert
  // Any option of this kind also sets request.intake.anyPicture during parsing.
  Intake,       // the options that let any picture in
  Width,        // --width
  Profile,      // --profile: a byte form and a declaration at once
  Profiles,     // --profiles
  Compress,     // --compress: how the bytes are stored, written and read back
  Bundle,       // --output, --table: several pictures in one header
  Sequence,     // --tiles, --skip-empty: several pictures in one array
};

// One row per option: how it is written, what kind it is, and what it does
// to the request. `value` is empty for an option that takes none.
struct OptionRow {
  cli::OptionEntry entry;
  OptionKind kind;
  // Rows whose entry is OptionValue::Required dereference the value without checking it, so the
  // parser must pass one for them. The --preview row takes its value as an optional.
  OptionProblem (*apply)(CliRequest& request, const std::optional<std::string>& value);
};

using cli::OptionValue;
using Value = const std::optional<std::string>&;

// One row per OptionCode. Its order sets the order of OptionNames. The flag rows use the comma
// operator to set a field and then return no problem.
const OptionRow kOptionTable[] = {
    {{kHelpOption, "help", OptionValue::None, 'h'},
     OptionKind::General,
     [](CliRequest& r, Value) -> OptionProblem { return r.help = true, std::nullopt; }},
    {{kVersionOption, "version"},
     OptionKind::General,
     [](CliRequest& r, Value) -> OptionProblem { return r.version = true, std::nullopt; }},
    {{kQuietOption, "quiet", OptionValue::None, 'q'},
     OptionKind::General,
     [](CliRequest& r, Value) -> OptionProblem { return r.quiet = true, std::nullopt; }},
    {{kTwoDimensionalOption, "2d"},
     OptionKind::Declaration,
     [](CliRequest& r, Value) -> OptionProblem { return r.form.array = ArrayForm::TwoDimensional, std::nullopt; }},
    {{kNameOption, "name", OptionValue::Required},
     OptionKind::General,
     [](CliRequest& r, Value v) { return SetName(r, *v); }},
    {{kPreviewOption, "preview", OptionValue::Optional},
     OptionKind::Output,
     [](CliRequest& r, Value v) { return SetPreview(r, v); }},
    {{kProgressOption, "progress"},
     OptionKind::Output,
     [](CliRequest& r, Value) -> OptionProblem { return r.progress = true, std::nullopt; }},
    {{kLayoutOption, "layout", OptionValue::Required},
     OptionKind::ByteForm,
     [](CliRequest& r, Value v) { return SetLayout(r, *v); }},
    {{kColumnOrderOption, "column-order"},
     OptionKind::ByteForm,
     [](CliRequest& r, Value) -> OptionProblem { return r.form.bytes.columnOrder = true, std::nullopt; }},
    {{kMsbFirstOption, "msb-first"},
     OptionKind::ByteForm,
     [](CliRequest& r, Value) -> OptionProblem { return r.form.bytes.msbFirst = true, std::nullopt; }},
    {{kInvertOption, "invert"},
     OptionKind::ByteForm,
     [](CliRequest& r, Value) -> OptionProblem { return r.form.bytes.invert = true, std::nullopt; }},
    {{kTypeOption, "type", OptionValue::Required},
     OptionKind::Declaration,
     [](CliRequest& r, Value v) { return SetType(r, *v); }},
    {{kAttributeOption, "attribute", OptionValue::Required},
     OptionKind::Declaration,
     [](CliRequest& r, Value v) { return SetAttribute(r, *v); }},
    {{kSizesOption, "sizes"},
     OptionKind::Declaration,
     [](CliRequest& r, Value) -> OptionProblem { return r.form.sizes = true, std::nullopt; }},
    {{kLfOption, "lf"},
     OptionKind::Declaration,
     [](CliRequest& r, Value) -> OptionProblem { return r.form.lineFeeds = true, std::nullopt; }},
    {{kThresholdOption, "threshold", OptionValue::Required},
     OptionKind::Intake,
     [](CliRequest& r, Value v) { return SetThreshold(r.intake, *v); }},
    {{kDitherOption, "dither", OptionValue::Required},
     OptionKind::Intake,
     [](CliRequest& r, Value v) { return SetDither(r.intake, *v); }},
    {{kBackgroundOption, "background", OptionValue::Required},
     OptionKind::Intake,
     [](CliRequest& r, Value v) { return SetBackground(r.intake, *v); }},
    {{kFitOption, "fit", OptionValue::Required},
     OptionKind::Intake,
     [](CliRequest& r, Value v) { return SetFit(r.intake, *v); }},
    {{kPadOption, "pad"},
     OptionKind::Intake,
     [](CliRequest& r, Value) -> OptionProblem { return r.intake.pad = true, std::nullopt; }},
    {{kFrameOption, "frame", OptionValue::Required},
     OptionKind::Intake,
     [](CliRequest& r, Value v) { return SetFrame(r.intake, *v); }},
    {{kCropOption, "crop", OptionValue::Required},
     OptionKind::Intake,
     [](CliRequest& r, Value v) { return SetCrop(r.intake, *v); }},
    {{kTrimOption, "trim"},
     OptionKind::Intake,
     [](CliRequest& r, Value) -> OptionProblem { return r.intake.trim = true, std::nullopt; }},
    {{kRotateOption, "rotate", OptionValue::Required},
     OptionKind::Intake,
     [](CliRequest& r, Value v) { return SetRotation(r.intake, *v); }},
    {{kFlipOption, "flip", OptionValue::Required},
     OptionKind::Intake,
     [](CliRequest& r, Value v) { return SetFlip(r.intake, *v); }},
    {{kLevelsOption, "levels", OptionValue::Required},
     OptionKind::Intake,
     [](CliRequest& r, Value v) { return SetLevels(r.intake, *v); }},
    {{kGammaOption, "gamma", OptionValue::Required},
     OptionKind::Intake,
     [](CliRequest& r, Value v) { return SetGamma(r.intake, *v); }},
    {{kNegateOption, "negate"},
     OptionKind::Intake,
     [](CliRequest& r, Value) -> OptionProblem { return r.intake.negate = true, std::nullopt; }},
    {{kCheckOption, "check"}, OptionKind::General, [](CliRequest& r, Value) { return SetMode(r, CliMode::Check); }},
    {{kDetectOption, "detect"}, OptionKind::General, [](CliRequest& r, Value) { return SetMode(r, CliMode::Detect); }},
    {{kDecodeOption, "decode"}, OptionKind::General, [](CliRequest& r, Value) { return SetMode(r, CliMode::Decode); }},
    {{kWidthOption, "width", OptionValue::Required},
     OptionKind::Width,
     [](CliRequest& r, Value v) { return SetCount(r.width, "width", *v, 1); }},
    {{kProfileOption, "profile", OptionValue::Required},
     OptionKind::Profile,
     [](CliRequest& r, Value v) { return SetProfile(r, *v); }},
    {{kProfilesOption, "profiles"},
     OptionKind::Profiles,
     [](CliRequest& r, Value) -> OptionProblem { return r.nameProfiles = true, std::nullopt; }},
    {{kCompressOption, "compress", OptionValue::Required},
     OptionKind::Compress,
     [](CliRequest& r, Value v) { return SetCompression(r, *v); }},
    {{kOutputOption, "output", OptionValue::Required, 'o'},
     OptionKind::Bundle,
     [](CliRequest& r, Value v) -> OptionProblem { return r.output = *v, std::nullopt; }},
    {{kTableOption, "table", OptionValue::Required},
     OptionKind::Bundle,
     [](CliRequest& r, Value v) { return SetTable(r, *v); }},
    {{kFramesOption, "frames", OptionValue::Required},
     OptionKind::Intake,
     [](CliRequest& r, Value v) { return SetFrames(r.intake, *v); }},
    {{kTilesOption, "tiles", OptionValue::Required},
     OptionKind::Sequence,
     [](CliRequest& r, Value v) { return SetTiles(r, *v); }},
    {{kSkipEmptyOption, "skip-empty"}, OptionKind::Sequence, [](CliRequest& r, Value) { return SetSkipEmpty(r); }},
};

// A linear search. An id that is in no row falls back to the first row, the --help row.
const OptionRow& RowOf(int id) {
  for (const OptionRow& row : kOptionTable) {
    if (row.entry.id == id) return row;
  }
  return kOptionTable[0];
}

// Which options and kinds of options were given, to tell a mode they mean
// nothing to.
struct OptionsSeen {
  std::vector<int> ids;
  std::vector<OptionKind> kinds;
  bool Given(int id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
  bool Given(OptionKind kind) const { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); }
};

// Several pictures in one array: what they do not go with.
OptionProblem CheckSequenceCombination(const CliRequest& request, const OptionsSeen& seen) {
  const bool frames = seen.Given(kFramesOption);
  // Nothing here applies without --frames or a Sequence option; this function is also the first
  // test that CheckCombination makes.
  if (!frames && !seen.Given(OptionKind::Sequence)) return std::nullopt;
  if (seen.Given(kSkipEmptyOption) && !seen.Given(kTilesOption)) return "--skip-empty goes with --tiles";
  if (frames && seen.Given(kTilesOption)) return "--frames and --tiles exclude each other";
  if (seen.Given(OptionKind::Bundle)) return "--frames and --tiles make one array of one source; not with --output";
  if (frames && seen.Given(kFrameOption)) return "--frame and --frames exclude each other";
  if (frames && seen.Given(kTrimOption)) return "--trim would cut each frame to a size of its own; use --crop";
  // The test reads the final autoThreshold, so a later fixed number clears an earlier "auto".
  if (seen.Given(kTilesOption) && (seen.Given(kDitherOption) || request.intake.autoThreshold)) {
    return "--tiles takes a fixed threshold: --dither and --threshold auto would make a tile's pixels depend on "
           "the rest of the sheet";
  }
  if (request.form.style == DeclarationStyle::Xbm) return "the xbm profile holds one picture";
  if (request.mode == CliMode::Decode) return "--decode finds the frames or tiles in the text itself";
  if (seen.Given(OptionKind::Output)) return "--preview and --progress show one picture";
  return std::nullopt;
}

// Options that mean nothing to the mode chosen are refused, not ignored.
OptionProblem CheckCombination(const CliRequest& request, const OptionsSeen& seen) {
  if (auto problem = CheckSequenceCombination(request, seen)) return problem;
  if (seen.Given(kThresholdOption) && seen.Given(kDitherOption)) return "--threshold and --dither exclude each other";
  if (seen.Given(kColumnOrderOption) && request.form.bytes.layout == ByteLayout::Rows)
    return "--column-order goes with the columns layout";
  if (seen.Given(OptionKind::Width) && request.mode != CliMode::Decode) return "--width goes with --decode";
  if (seen.Given(OptionKind::Profiles) && request.mode != CliMode::Detect) return "--profiles goes with --detect";
  if (seen.Given(OptionKind::Compress) && request.form.style == DeclarationStyle::Xbm) {
    return "--compress does not go with the xbm profile, whose readers take the bytes as they are";
  }
  if (seen.Given(OptionKind::Compress) && request.mode == CliMode::Detect) return "--detect reads no coded bytes";
  // Convert and Check accept every remaining kind. Decode refuses Declaration, Output and Intake
  // options. Detect refuses ByteForm, Profile and Declaration options and --progress, but it keeps
  // --preview and the intake options.
  switch (request.mode) {
    case CliMode::Convert:
    case CliMode::Check: return std::nullopt;
    case CliMode::Decode:
      if (seen.Given(OptionKind::Declaration) || seen.Given(OptionKind::Output) || seen.Given(OptionKind::Intake)) {
        return "--decode takes only --width, --name and the byte form options";
      }
      return std::nullopt;
    case CliMode::Detect:
      if (seen.Given(OptionKind::ByteForm) || seen.Given(OptionKind::Profile))
        return "--detect tries every byte form itself";
      if (seen.Given(OptionKind::Declaration) || seen.Given(kProgressOption)) return "--detect writes no declaration";
      return std::nullopt;
  }
  // Reached only by a mode value outside the enumerators.
  return std::nullopt;
}

// With --output every operand is a source with a file name of its own: its
// array's name, and the header replaced whole, need one.
OptionProblem CheckBundle(const CliRequest& request, const OptionsSeen& seen) {
  // Without --output, only --table has to be refused; every other check below concerns the bundle.
  if (!request.output) {
    if (seen.Given(kTableOption)) return "--table goes with --output";
    return std::nullopt;
  }
  if (request.mode != CliMode::Convert && request.mode != CliMode::Check) {
    return "--output goes with a conversion or --check";
  }
  if (request.arrayName) return "--name names one array; with --output each is named after its source";
  if (request.files.empty()) return "missing file operand";
  // The cap is kMostBundlePictures sources for one header; more than that is refused.
  if (request.files.size() > kMostBundlePictures) {
    return "more than " + std::to_string(kMostBundlePictures) + " sources for one header";
  }
  const auto isStream = [](const std::string& file) { return file == "-"; };
  // Tests against the literal "-", as ParseArguments does below, for both the header and every
  // source.
  if (*request.output == "-" || std::any_of(request.files.begin(), request.files.end(), isStream)) {
    return "with --output no file may be standard input or output";
  }
  return std::nullopt;
}

}  // namespace

// The text that --help prints, as held in kHelp.
std::string_view HelpText() { return kHelp; }

// The long names of every row, in table order.
std::vector<std::string_view> OptionNames() {
  std::vector<std::string_view> names;
  for (const OptionRow& row : kOptionTable) names.emplace_back(row.entry.name);
  return names;
}

ParsedArguments ParseArguments(const std::vector<std::string_view>& arguments) {
  std::vector<cli::OptionEntry> entries;
  // The parser gets the entries alone; the kinds and setters stay in the rows and are reached
  // through RowOf.
  for (const OptionRow& row : kOptionTable) entries.push_back(row.entry);
  CliRequest request;
  OptionsSeen seen;
  // Runs for each option in the order it was written, so later setters see, and may overwrite,
  // what earlier ones set.
  const auto apply = [&request, &seen](int id, const std::optional<std::string>& value) {
    const OptionRow& row = RowOf(id);
    seen.ids.push_back(id);
    seen.kinds.push_back(row.kind);
    if (row.kind == OptionKind::Intake) request.intake.anyPicture = true;
    return row.apply(request, value);
  };
  cli::ArgumentParse parse = cli::ParseArguments("strixel-cli", arguments, entries, apply);
  // A parser failure returns its own problem, before any request checks are run.
  if (!parse.operands) return {std::nullopt, parse.problem};
  request.files = std::move(*parse.operands);
  // --help and --version skip every check, so "--help --detect --2d" still shows the help instead
  // of a usage error.
  if (request.help || request.version) return {std::move(request), {}};
  if (auto problem = CheckCombination(request, seen)) return {std::nullopt, *problem};
  if (auto problem = CheckBundle(request, seen)) return {std::nullopt, *problem};
  // With --output the operand count was already checked by CheckBundle, which allows one or more
  // sources.
  if (request.output) return {std::move(request), {}};
  if (request.files.size() != 2) {
    return {std::nullopt, request.files.size() < 2 ? "missing file operand" : "too many file operands"};
  }
  // Both read from standard input, they would read the same bytes.
  const bool bothRead = request.mode == CliMode::Check || request.mode == CliMode::Detect;
  // Convert and Decode may still use "-" for both files, since one of them is read and the other
  // written.
  if (bothRead && request.files[0] == "-" && request.files[1] == "-") {
    return {std::nullopt, "standard input can stand for one of the two files only"};
  }
  return {std::move(request), {}};
}

}  // namespace strixel

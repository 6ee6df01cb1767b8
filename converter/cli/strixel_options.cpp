/*
 * Turns the command line into a CliRequest. One option table is built, terminal options first and
 * the job's after them, and cli::ParseArguments calls back for each option found. The callback
 * sends an id either to ApplyTerminalOption or to ApplyJobOption, and notes which kinds of options
 * were seen. After the operands become the job's files, help and version return at once. Otherwise
 * the job, the options against its mode, and the files are checked in that order, and the first
 * problem ends the parse.
 */
#include "strixel_options.h"

#include <algorithm>
#include <string>

#include "job_options.h"
#include "job_rules.h"
#include "option_table.h"

namespace strixel {
namespace {

// HelpText returns this text as it stands. Its exit status list matches the ExitCode values in
// strixel_cli.h, so a change to either needs the same change to the other.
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

// The command line's own options, for the terminal; the job's options
// follow them in the table, numbered from kFirstJobOption.
enum OptionCode : int {
  // The ids of the options with short letters are those letters. Long-only ids start at 256, above
  // any character value, so they cannot clash with a letter.
  kHelpOption = 'h',
  kQuietOption = 'q',
  kFirstLongOption = 256,
  kVersionOption = kFirstLongOption,
  kPreviewOption,
  kProgressOption,
  // Must stay last. A job option's id is kFirstJobOption plus its index in JobOptions(), and the
  // parse callback treats any id below this as a terminal option.
  kFirstJobOption,
};

// With no value (a bare "--preview") the style is blocks. An unknown value such as
// "--preview=color" gives the problem "--preview takes blocks or ascii, not 'color'".
OptionProblem SetPreview(CliRequest& request, const std::optional<std::string>& value) {
  const std::string_view style = value ? std::string_view(*value) : "blocks";
  if (style == "blocks") {
    request.preview = PreviewStyle::Blocks;
  } else if (style == "ascii") {
    request.preview = PreviewStyle::Ascii;
  } else {
    return "--preview takes blocks or ascii, not '" + std::string(style) + "'";
  }
  return std::nullopt;
}

using cli::OptionValue;

// Each entry gives the id, the long name, the kind of value and the short letter. Entries that
// leave out the last fields take OptionEntry's defaults.
const cli::OptionEntry kTerminalOptions[] = {
    {kHelpOption, "help", OptionValue::None, 'h'},
    {kVersionOption, "version"},
    {kQuietOption, "quiet", OptionValue::None, 'q'},
    {kPreviewOption, "preview", OptionValue::Optional},
    {kProgressOption, "progress"},
};

// The terminal's options, then the job's.
std::vector<cli::OptionEntry> OptionEntries() {
  std::vector<cli::OptionEntry> entries(std::begin(kTerminalOptions), std::end(kTerminalOptions));
  // The ids follow JobOptions() order, so the third job option gets kFirstJobOption + 2, and
  // JobOptionOf maps that back to index 2.
  int id = kFirstJobOption;
  for (const JobOption& option : JobOptions()) {
    entries.push_back(
        {id++, option.name.data(), option.takesValue ? OptionValue::Required : OptionValue::None, option.letter});
  }
  return entries;
}

// The reverse of OptionEntries' numbering. The id must come from the job part of the table; it is
// not range-checked here.
const JobOption& JobOptionOf(int id) { return JobOptions()[static_cast<std::size_t>(id - kFirstJobOption)]; }

// Only ids from kTerminalOptions reach here, and any other id changes nothing. Only --preview can
// fail, because only it takes a value.
OptionProblem ApplyTerminalOption(CliRequest& request, int id, const std::optional<std::string>& value) {
  switch (id) {
    case kHelpOption: request.help = true; break;
    case kVersionOption: request.version = true; break;
    case kQuietOption: request.quiet = true; break;
    case kPreviewOption: return SetPreview(request, value);
    case kProgressOption: request.progress = true; break;
    default: break;
  }
  return std::nullopt;
}

// Which kinds of options were given, to tell a mode they mean nothing to.
struct OptionsSeen {
  // One entry for each job option given, repeats included, so Given is a linear search.
  std::vector<JobOptionKind> kinds;
  bool terminalShown = false;  // --preview or --progress
  // Kept apart from terminalShown because --detect refuses --progress but accepts --preview.
  bool progress = false;
  bool columnOrder = false;  // given, even where a profile after it takes it back
  bool Given(JobOptionKind kind) const { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); }
};

// Options that mean nothing to the mode chosen are refused, not ignored.
OptionProblem CheckModeOptions(const Job& job, const OptionsSeen& seen) {
  using enum JobOptionKind;
  if (AsksForSequence(job) && seen.terminalShown) return "--preview and --progress show one picture";
  if (seen.columnOrder && job.form.bytes.layout == ByteLayout::Rows)
    return "--column-order goes with the columns layout";
  switch (job.mode) {
    case JobMode::Convert:
    case JobMode::Check: return std::nullopt;
    case JobMode::Decode:
      if (seen.Given(Declaration) || seen.terminalShown || seen.Given(Intake)) {
        return "--decode takes only --width, --name and the byte form options";
      }
      return std::nullopt;
    case JobMode::Detect:
      if (seen.Given(ByteForm) || seen.Given(Profile)) return "--detect tries every byte form itself";
      if (seen.Given(Declaration) || seen.progress) return "--detect writes no declaration";
      return std::nullopt;
  }
  // Reached only by a mode value outside the enumerators above.
  return std::nullopt;
}

}  // namespace

std::string_view HelpText() { return kHelp; }

// The long names in table order, the terminal options before the job's.
std::vector<std::string_view> OptionNames() {
  std::vector<std::string_view> names;
  for (const cli::OptionEntry& entry : OptionEntries()) names.emplace_back(entry.name);
  return names;
}

// The order of checks decides which problem is reported when several apply. With help or version
// the checks are skipped, so "strixel-cli --help" with no files succeeds.
ParsedArguments ParseArguments(const std::vector<std::string_view>& arguments) {
  const std::vector<cli::OptionEntry> entries = OptionEntries();
  CliRequest request;
  OptionsSeen seen;
  const auto apply = [&request, &seen](int id, const std::optional<std::string>& value) -> OptionProblem {
    if (id < kFirstJobOption) {
      // Flags accumulate with ||, so a later option never clears what an earlier one set.
      seen.terminalShown = seen.terminalShown || id == kPreviewOption || id == kProgressOption;
      seen.progress = seen.progress || id == kProgressOption;
      return ApplyTerminalOption(request, id, value);
    }
    const JobOption& option = JobOptionOf(id);
    seen.kinds.push_back(option.kind);
    // Recorded by name because a profile given later may reset the column order in the job, and
    // the option must still be refused with the rows layout.
    seen.columnOrder = seen.columnOrder || option.name == "column-order";
    // Options that take no value are applied with an empty string.
    return ApplyJobOption(request.job, option.name, value.value_or(std::string()));
  };
  cli::ArgumentParse parse = cli::ParseArguments("strixel-cli", arguments, entries, apply);
  // A parse failure carries the parser's own problem text, and no request is returned.
  if (!parse.operands) return {std::nullopt, parse.problem};
  request.job.files = std::move(*parse.operands);
  if (request.help || request.version) return {std::move(request), {}};
  if (auto problem = JobProblem(request.job)) return {std::nullopt, *problem};
  if (auto problem = CheckModeOptions(request.job, seen)) return {std::nullopt, *problem};
  if (auto problem = JobFilesProblem(request.job)) return {std::nullopt, *problem};
  return {std::move(request), {}};
}

}  // namespace strixel

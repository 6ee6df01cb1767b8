/*
 * Turns the command line's words into a CliRequest, or into the message of the first problem
 * found. ParseCliArguments runs CollectArguments, which feeds the option table to the shared
 * parser and records each option's last value and all of its values by id. It then settles help
 * and version, reads the command and at most one file, and rejects options the command does not
 * take with CheckOptionsFit. TakeValues then checks and stores the values, using TakeFontValues
 * when --format is given and TakeCell for --size and --layout. Every step returns a problem
 * string, where empty means none, and the first non-empty one ends parsing.
 */
#include "cli_options.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string>

#include "c_names.h"
#include "character_set.h"
#include "ink_font.h"
#include "option_table.h"

namespace glyphwright {

// The text printed for -h and --help. Its options, formats and exit statuses describe the checks
// in this file and the commands' results, so it reads correctly only while it matches them.
const std::string_view kHelpText =
    "Usage: glyphwright-cli COMMAND --size 8x5|16x8 [OPTION]... [FILE]\n"
    "  or:  glyphwright-cli font-export --format sheet|bdf|u8g2|adafruit-gfx [OPTION]... [FONT]\n"
    "  or:  glyphwright-cli font-import --format sheet|bdf|u8g2|adafruit-gfx [OPTION]... [FONT]\n"
    "Glyphs for displays that keep 8 vertical pixels in a byte, the top one in\n"
    "the lowest bit: one glyph as a C initialiser, or a whole font as a C table.\n"
    "\n"
    "Commands:\n"
    "  export       read a grid drawn as rows of '#' (black) and '.' (white), top\n"
    "               row first (8 rows of 5, or 16 rows of 8), and print its glyph\n"
    "               text\n"
    "  import       read glyph text byte for byte, import it into the grid START\n"
    "               (all white without --grid) and print the resulting grid, also\n"
    "               after a failure, whose message goes to standard error\n"
    "  font-export  read a glyph sheet and print a C table that code indexes by\n"
    "               character code - NAME_FIRST; gaps in the codes get blank glyphs\n"
    "  font-import  read a C table of glyphs (nested braces or flat; hexadecimal,\n"
    "               decimal, octal or binary bytes; comments) and print its sheet\n"
    "  bdf          read a BDF 2.1 bitmap font and print its glyphs as a sheet,\n"
    "               each placed in the cell by its bounding box and the font's\n"
    "               ascent\n"
    "\n"
    "With --format sheet or bdf, font-export and font-import read a font whose\n"
    "glyphs have widths of their own: TrueType, OpenType, PCF (also .pcf.gz), BDF,\n"
    "such a sheet, a glyph sheet of cells or the C font of u8g2 or Adafruit GFX,\n"
    "told by its content, and print it as a sheet of glyphs with their advances\n"
    "and offsets, or as a BDF 2.1 font.\n"
    "font-export takes the characters that --chars, --chars-file and\n"
    "--chars-from-sources ask for.\n"
    "With --format u8g2, font-export prints the font as a C file in u8g2's font\n"
    "format (for u8g2.setFont), its array named by --name, by FONT's file name\n"
    "less its extension, or font; font-import reads such a C file (a string\n"
    "literal or a brace list of bytes) and prints its sheet.\n"
    "\n"
    "With --format adafruit-gfx, font-export takes the same fonts and options and\n"
    "prints the font as Adafruit GFX's C arrays NAMEBitmaps and NAMEGlyphs and\n"
    "its GFXfont NAME, every code from the first to the last, a code without a\n"
    "glyph empty; font-import reads such C text, whoever wrote it, and prints its\n"
    "sheet (a glyph without ink or advance is left out as such a gap).\n"
    "\n"
    "Options:\n"
    "  --size 8x5|16x8         the glyph size: 8 rows of 5 cells, or 16 rows of 8\n"
    "                          (required); font-export, font-import and bdf take\n"
    "                          any ROWSxCOLUMNS from 1x1 to 64x64, e.g. 10x6\n"
    "  --layout columns|rows   export, import, font-export, font-import: rows is\n"
    "                          one byte per row, the left cell in bit 4 (8x5 only),\n"
    "                          as character LCDs take custom characters; columns,\n"
    "                          the default, one byte per column\n"
    "                          With font-export and font-import, rows takes cells\n"
    "                          up to 8 wide, the left cell in the highest bit the\n"
    "                          width uses; columns gives a column of a cell taller\n"
    "                          than 8 its bytes side by side, top first ([8][2]\n"
    "                          for 16x8); and pages, the cell's top 8 rows as\n"
    "                          column bytes, then the next 8 ([16] for 16x8), as\n"
    "                          page-addressed displays take them\n"
    "  --grid START            import: the grid file to import into\n"
    "  --name NAME             font-export: the table's name; by default SHEET's\n"
    "                          file name less its extension, or font\n"
    "  --type TYPE             font-export: the element type in place of char,\n"
    "                          for example uint8_t or \"unsigned char\"\n"
    "  --attribute TEXT        font-export: text after the brackets, for example\n"
    "                          PROGMEM\n"
    "  --lf                    font-export: LF line ends in place of CR LF\n"
    "  --sparse                font-export: only the font's glyphs, in code order,\n"
    "                          and NAME_ranges of their codes with NAME_index(code)\n"
    "                          to find a glyph, in place of a blank glyph for each\n"
    "                          code the font lacks (C99 or C++)\n"
    "  --first CODE            font-import: the code of the table's first glyph;\n"
    "                          by default the value of NAME_FIRST, or 0\n"
    "  --range FIRST-LAST      bdf: only the glyphs with these codes\n"
    "  --clip                  bdf: cut the glyphs that do not fit the cell, in\n"
    "                          place of refusing the font\n"
    "  --format table|sheet|bdf  font-export, font-import: what is printed: a C\n"
    "                          table of cells (font-export's default), a sheet of\n"
    "                          glyphs of their own widths, or a BDF 2.1 font;\n"
    "                          u8g2: a font of u8g2 (see above); adafruit-gfx:\n"
    "                          Adafruit GFX's GFXfont\n"
    "  --pixel-size N          with sheet or bdf: the em in pixels, 1 to 256;\n"
    "                          needed for a scalable font, and chooses among a\n"
    "                          bitmap font's sizes\n"
    "  --name NAME             with sheet or bdf: the font's name in place of its\n"
    "                          own; with u8g2 or adafruit-gfx the C name, by\n"
    "                          default FONT's file name less its extension, or\n"
    "                          font\n"
    "  --chars SET             font-export with sheet or bdf: codes and ranges,\n"
    "                          comma-separated, e.g. 32-126,0xB0,U+0410-U+044F\n"
    "  --chars-file FILE       font-export with sheet or bdf: every character of a\n"
    "                          UTF-8 text (line ends aside)\n"
    "  --chars-from-sources FILE  font-export with sheet or bdf: every character of\n"
    "                          the string and character literals of C or C++\n"
    "                          source, escapes decoded, but the control\n"
    "                          characters (below 0x20, and 0x7F)\n"
    "  --missing skip|error    font-export: a character the font lacks is left out\n"
    "                          with a warning, or (the default) refuses the font\n"
    "                          with status 4\n"
    "                          The options of characters may repeat; all the\n"
    "                          characters they ask for are taken. Without them,\n"
    "                          every character of the font is.\n"
    "  -h, --help              show this text and end\n"
    "      --version           show the version and end\n"
    "\n"
    "FILE is read whole; without it, or as \"-\", standard input is. No input may\n"
    "hold more than 64 MiB. A code is written 0x41, 65 or 'A'. A glyph sheet holds\n"
    "glyphs as a code's line followed by the rows drawn in '#' and '.', a blank\n"
    "line between glyphs, codes rising; lines that start with ';' are comments.\n"
    "Sheets are written with LF line ends.\n"
    "\n"
    "Exit status:\n"
    "  0   success; bdf --clip also when glyphs were cut (it says how many)\n"
    "  1   import: \"Incorrect input string\"\n"
    "  2   import: a character that is no hexadecimal digit where a digit stands\n"
    "  3   font-export, font-import, bdf: the sheet, table or font is not well\n"
    "      formed (the message names the place); also a --chars-file that is no\n"
    "      UTF-8, or a --chars-from-sources file with an escape C does not know\n"
    "  4   font-export, font-import, bdf: the input is well formed but cannot be\n"
    "      converted: glyphs that do not fit the cell, no glyph at all, or more\n"
    "      than 65536 glyphs in a table; with sheet or bdf, characters the font\n"
    "      lacks, a scalable font without --pixel-size, or glyphs too large;\n"
    "      with adafruit-gfx, a font beyond GFX's fields (the glyph is named)\n"
    "  64  wrong usage, a grid that is not right, or input that cannot be read or\n"
    "      holds more than 64 MiB\n"
    "  74  standard output cannot be written (a closed pipe ends the program\n"
    "      quietly)\n";

namespace {

// Passed to cli::ParseArguments as the program's name.
constexpr char kProgramName[] = "glyphwright-cli";

// kHelp equals 'h', so the short option -h and --help share one id. The long-only ids start at
// 256, above any character value, so they cannot be confused with a short option's letter.
enum OptionId : int {
  kHelp = 'h',
  kVersion = 256,
  kSize,
  kLayout,
  kGrid,
  kName,
  kType,
  kAttribute,
  kLf,
  kFirst,
  kRange,
  kClip,
  kFormat,
  kPixelSize,
  kChars,
  kCharsFile,
  kCharsFromSources,
  kMissing,
  kSparse,
};

// Which commands take an option; none listed: every command.
struct OptionRule {
  // The entry given to the parser: the id, the long name, whether a value is taken and any short
  // letter.
  cli::OptionEntry entry;
  // The commands that accept the option; CheckOptionsFit reads an empty list as every command.
  std::vector<CliCommand> commands;
};

// Built once. Its order is the order of the parser's table and of OptionNames(), and it lists the
// commands joined in CheckOptionsFit's messages.
const std::vector<OptionRule>& OptionRules() {
  using enum CliCommand;
  using cli::OptionValue;
  static const std::vector<OptionRule> rules = {
      {{kHelp, "help", OptionValue::None, 'h'}, {}},
      {{kVersion, "version"}, {}},
      {{kSize, "size", OptionValue::Required}, {}},
      {{kLayout, "layout", OptionValue::Required}, {Export, Import, FontExport, FontImport}},
      {{kGrid, "grid", OptionValue::Required}, {Import}},
      {{kName, "name", OptionValue::Required}, {FontExport}},
      {{kType, "type", OptionValue::Required}, {FontExport}},
      {{kAttribute, "attribute", OptionValue::Required}, {FontExport}},
      {{kLf, "lf"}, {FontExport}},
      {{kFirst, "first", OptionValue::Required}, {FontImport}},
      {{kRange, "range", OptionValue::Required}, {Bdf}},
      {{kClip, "clip"}, {Bdf}},
      {{kFormat, "format", OptionValue::Required}, {FontExport, FontImport}},
      {{kPixelSize, "pixel-size", OptionValue::Required}, {FontExport, FontImport}},
      {{kChars, "chars", OptionValue::Required}, {FontExport}},
      {{kCharsFile, "chars-file", OptionValue::Required}, {FontExport}},
      {{kCharsFromSources, "chars-from-sources", OptionValue::Required}, {FontExport}},
      {{kMissing, "missing", OptionValue::Required}, {FontExport}},
      {{kSparse, "sparse"}, {FontExport}},
  };
  return rules;
}

// Maps the first operand to its command. Lookup is exact, so a misspelled name falls through to
// the "unknown command" message.
const std::map<std::string_view, CliCommand>& CommandNames() {
  static const std::map<std::string_view, CliCommand> names = {
      {"export", CliCommand::Export},          {"import", CliCommand::Import}, {"font-export", CliCommand::FontExport},
      {"font-import", CliCommand::FontImport}, {"bdf", CliCommand::Bdf},
  };
  return names;
}

// Reverse lookup by linear search, used only to name commands in messages. It returns an empty
// string for a command that has no name.
std::string CommandName(CliCommand command) {
  for (const auto& [name, value] : CommandNames()) {
    if (value == command) return std::string(name);
  }
  return {};
}

// Returns null for an id that is not in the table.
const OptionRule* RuleOf(int id) {
  const auto& rules = OptionRules();
  const auto found =
      std::find_if(rules.begin(), rules.end(), [id](const OptionRule& rule) { return rule.entry.id == id; });
  return found == rules.end() ? nullptr : &*found;
}

// What getopt_long gave, before it is checked against the command.
struct RawRequest {
  std::map<int, std::string> values;              // by option id; the last one given wins
  std::map<int, std::vector<std::string>> every;  // by option id, all given, in order
  // The words that are not options: the command name first, then any file.
  std::vector<std::string> operands;
};

// Every option value is recorded twice, as the latest value and in the list of all values. An
// option that takes no value is recorded as "", so callers test its presence with contains or
// has_value rather than by its text.
std::optional<RawRequest> CollectArguments(const std::vector<std::string_view>& arguments, std::string& error) {
  std::vector<cli::OptionEntry> table;
  for (const OptionRule& rule : OptionRules()) table.push_back(rule.entry);
  RawRequest raw;
  const auto keep = [&raw](int id, const std::optional<std::string>& value) -> std::optional<std::string> {
    raw.values[id] = value.value_or("");
    raw.every[id].push_back(value.value_or(""));
    // The callback returns nothing for every option it is given.
    return std::nullopt;
  };
  cli::ArgumentParse parse = cli::ParseArguments(kProgramName, arguments, table, keep);
  // Without operands the parser failed, and its problem becomes the caller's error.
  if (!parse.operands) {
    error = parse.problem;
    return std::nullopt;
  }
  raw.operands = std::move(*parse.operands);
  return raw;
}

// raw.values is a map ordered by id, so when several options do not fit, the one with the lowest
// id is reported. The list is joined with commas and a final "and". For example, --layout with bdf
// gives "--layout goes with export, import, font-export and font-import", and --clip with export
// gives "--clip goes with bdf".
std::string CheckOptionsFit(const RawRequest& raw, CliCommand command) {
  for (const auto& [id, value] : raw.values) {
    const OptionRule* rule = RuleOf(id);
    if (rule->commands.empty() ||
        std::find(rule->commands.begin(), rule->commands.end(), command) != rule->commands.end()) {
      continue;
    }
    std::string list;
    for (std::size_t index = 0; index < rule->commands.size(); ++index) {
      if (index != 0) list += index + 1 == rule->commands.size() ? " and " : ", ";
      list += CommandName(rule->commands[index]);
    }
    return "--" + std::string(rule->entry.name) + " goes with " + list;
  }
  return {};
}

// The last value given, "" for a flag, or nothing when the option was absent.
std::optional<std::string> ValueOf(const RawRequest& raw, OptionId id) {
  const auto found = raw.values.find(id);
  return found == raw.values.end() ? std::nullopt : std::optional(found->second);
}

// All values in the order given, or an empty list when the option was absent; used for the options
// that may repeat.
std::vector<std::string> EveryValueOf(const RawRequest& raw, OptionId id) {
  const auto found = raw.every.find(id);
  return found == raw.every.end() ? std::vector<std::string>() : found->second;
}

// The options of fonts of glyphs of their own widths, and those of fixed
// cells, which mean nothing to them.
constexpr OptionId kFontOptions[] = {kPixelSize, kChars, kCharsFile, kCharsFromSources, kMissing};
// --name is in neither list because both kinds read it: the font formats as fontName or a C name,
// and the cell formats as tableName.
constexpr OptionId kCellOptions[] = {kSize, kLayout, kType, kAttribute, kLf, kFirst, kSparse};

// A C font's --name is the C one of its arrays; a font that keeps no
// size either records the one given when it is read (GFX) or refuses it
// (u8g2).
std::string CheckLibraryValues(const RawRequest& raw, const CliRequest& request) {
  // Only formats that hold C text need a C name. Here a non-identifier and a keyword share one
  // message, unlike the cell path in TakeValues.
  if (!request.format->holds.cText) return {};
  if (const auto name = ValueOf(raw, kName); name && (!cnames::IsIdentifier(*name) || cnames::IsKeyword(*name))) {
    return "--name '" + *name + "' is not a C identifier";
  }
  // Only font-import is refused --pixel-size for such a format. font-export still reaches the
  // pixel-size check below.
  if (request.format->holds.pixelSize == PixelSizeUse::Refused && request.command == CliCommand::FontImport &&
      raw.values.contains(kPixelSize)) {
    return "--pixel-size goes with font-export when the format is " + std::string(request.format->name);
  }
  return {};
}

// --format and what goes with it; --format table is today's table, with
// every rule of the cells. font-import reads a table only without it.
std::string TakeFontValues(const RawRequest& raw, const std::string& format, CliRequest& request) {
  // The format name is looked up for the direction. A format marked fixedCellsOnly is refused for
  // font-import with the same "unknown format" message as an unknown name, listing the names valid
  // for that direction.
  const bool exporting = request.command == CliCommand::FontExport;
  request.format = WrittenFontFormat(format);
  if (!request.format || (!exporting && request.format->holds.fixedCellsOnly)) {
    return "unknown format '" + format + "' (" + WrittenFormatNames(exporting) + ")";
  }
  // When the chosen format writes fixed cells, nothing more is checked here, and TakeValues goes
  // on with the cell rules.
  if (request.WritesFixedCells()) return {};
  if (std::string problem = CheckLibraryValues(raw, request); !problem.empty()) return problem;
  // Any cell option, such as --size or --sparse, is refused with a font format.
  for (const OptionId id : kCellOptions) {
    if (raw.values.contains(id)) return "--" + std::string(RuleOf(id)->entry.name) + " goes with --format table";
  }
  if (const auto size = ValueOf(raw, kPixelSize)) {
    int pixels = 0;
    // from_chars must consume the whole value and accepts neither a sign nor spaces. For example,
    // "12px" stops early and "0" is below 1, so both are refused, while "16" is stored.
    const auto [end, error] = std::from_chars(size->data(), size->data() + size->size(), pixels);
    if (error != std::errc() || end != size->data() + size->size() || pixels < 1 || pixels > kMostPixelSize) {
      return "--pixel-size '" + *size + "' is not a whole number from 1 to " + std::to_string(kMostPixelSize);
    }
    request.pixelSize = pixels;
  }
  request.fontName = ValueOf(raw, kName);
  request.charLists = EveryValueOf(raw, kChars);
  // Each list is parsed into a throwaway set only to report a bad code now. The characters
  // themselves are kept as text for later.
  for (const std::string& list : request.charLists) {
    CharacterSet check;
    if (const std::string problem = AddCodeList(list, check); !problem.empty()) {
      return "--chars '" + list + "': " + problem;
    }
  }
  // The character files and source files are only recorded here; nothing is read.
  request.charFiles = EveryValueOf(raw, kCharsFile);
  request.sourceFiles = EveryValueOf(raw, kCharsFromSources);
  // Without --missing, the request keeps its own default.
  if (const auto missing = ValueOf(raw, kMissing)) {
    if (*missing != "skip" && *missing != "error") return "unknown --missing '" + *missing + "' (skip or error)";
    request.missing = *missing == "skip" ? MissingCharacters::Skip : MissingCharacters::Error;
  }
  return {};
}

// --size and --layout. One glyph's text has the forms of the two sizes of
// character displays; the tables of fonts take any cell.
std::string TakeCell(const std::optional<std::string>& size, const std::optional<std::string>& layout,
                     CliRequest& request) {
  if (!size) return "--size is required";
  // export and import take only the sizes that have glyph text. font-export, font-import and bdf
  // take any cell ParseCellSize accepts.
  const bool anyCell = request.command != CliCommand::Export && request.command != CliCommand::Import;
  const auto cell = ParseCellSize(*size);
  if (!cell || (!anyCell && !HasGlyphText(*cell))) {
    // One glyph's text keeps the wording of the days of two sizes; the
    // tables name the cells they take.
    return "unknown size " + *size +
           (anyCell ? " (ROWSxCOLUMNS, each from 1 to 64, e.g. 8x5 or 16x8)" : " (8x5 or 16x8)");
  }
  request.size = *cell;
  if (!layout) return {};
  // The option's words stay those users have written: `columns` is the
  // column order, `pages` the columns band after band.
  if (*layout == "columns" || *layout == "rows" || (anyCell && *layout == "pages")) {
    request.layout = *layout == "rows"    ? CellLayout::Rows
                     : *layout == "pages" ? CellLayout::Columns
                                          : CellLayout::ColumnOrder;
  } else {
    return "unknown layout '" + *layout + "' (columns or rows)";
  }
  // The further checks apply only to rows. For example, export --size 16x8 --layout rows gives
  // "--layout rows goes with --size 8x5", and font-export --size 12x10 --layout rows is refused
  // because 10 cells exceed kMostRowCells.
  if (request.layout != CellLayout::Rows) return {};
  if (!anyCell && request.size != GlyphSize::Size8x5) return "--layout rows goes with --size 8x5";
  if (request.size.columns > kMostRowCells) {
    return "--layout rows takes cells up to " + std::to_string(kMostRowCells) + " wide, not " +
           std::to_string(request.size.columns);
  }
  return {};
}

// Sets the request's fields from the option values; the problem, if any.
std::string TakeValues(const RawRequest& raw, CliRequest& request) {
  const auto value = [&raw](OptionId id) { return ValueOf(raw, id); };
  // With --format, TakeFontValues decides the outcome. If it found a problem, or the format does
  // not write fixed cells, that result, empty or not, ends parsing here, and the cell checks below
  // are skipped.
  if (const auto format = value(kFormat)) {
    std::string problem = TakeFontValues(raw, *format, request);
    if (!problem.empty() || !request.WritesFixedCells()) return problem;
  }
  // Reached without --format or with a format that writes fixed cells, so any option of the fonts
  // with their own widths is refused.
  for (const OptionId id : kFontOptions) {
    if (raw.values.contains(id)) return "--" + std::string(RuleOf(id)->entry.name) + " goes with --format sheet or bdf";
  }
  if (std::string problem = TakeCell(value(kSize), value(kLayout), request); !problem.empty()) return problem;
  request.sparse = value(kSparse).has_value();
  request.startGrid = value(kGrid);
  // The assignment keeps the name in the request before it is checked. An invalid identifier and a
  // keyword get separate messages.
  if ((request.tableName = value(kName)) && !cnames::IsIdentifier(*request.tableName)) {
    return "--name '" + *request.tableName + "' is not a C identifier";
  }
  if (request.tableName && cnames::IsKeyword(*request.tableName)) {
    return "--name '" + *request.tableName + "' is a C keyword";
  }
  // Without --type, the request's own element type is kept, and that default is validated as well.
  request.elementType = value(kType).value_or(request.elementType);
  if (!cnames::IsTypeName(request.elementType)) return "--type '" + request.elementType + "' is not a C type name";
  if (const auto attribute = value(kAttribute)) {
    if (!cnames::IsPrintableText(*attribute)) return "--attribute '" + *attribute + "' is not printable ASCII text";
    request.attribute = *attribute;
  }
  request.lfLineEnds = value(kLf).has_value();
  // A code that parses but is above kLastCharacterCode gets the same message as one that does not
  // parse.
  if (const auto first = value(kFirst)) {
    const auto code = ParseCharacterCode(*first);
    if (!code || *code > kLastCharacterCode) return "--first '" + *first + "' is not a character code";
    request.firstCode = code;
  }
  // The range is stored only when ParseCodeRange accepts it.
  if (const auto range = value(kRange)) {
    const auto codes = ParseCodeRange(*range);
    if (!codes) return "--range '" + *range + "' is not FIRST-LAST, for example 0x20-0x7E";
    request.range = *codes;
  }
  request.clip = value(kClip).has_value();
  return {};
}

}  // namespace

// The long names in table order.
std::vector<std::string_view> OptionNames() {
  std::vector<std::string_view> names;
  for (const OptionRule& rule : OptionRules()) names.emplace_back(rule.entry.name);
  return names;
}

// Validation runs in a fixed order: the parser's own errors, then help or version, the command
// name, the operand count, whether the options fit the command, and finally the values. Only the
// first problem is reported.
ParsedRequest ParseCliArguments(const std::vector<std::string_view>& arguments) {
  std::string error;
  const auto raw = CollectArguments(arguments, error);
  if (!raw) return {std::nullopt, error};
  CliRequest request;
  request.help = raw->values.contains(kHelp);
  request.version = raw->values.contains(kVersion);
  // Help and version return before any command is needed and before any option or value is
  // checked. For example, "export --clip --help" still yields a help request.
  if (request.help || request.version) return {request, {}};
  if (raw->operands.empty())
    return {std::nullopt, "expected a command: export, import, font-export, font-import or bdf"};
  const auto command = CommandNames().find(raw->operands[0]);
  if (command == CommandNames().end()) return {std::nullopt, "unknown command '" + raw->operands[0] + "'"};
  request.command = command->second;
  // The command name is checked before the count, so "bogus a b" reports the unknown command.
  // "export a b" gives "too many arguments".
  if (raw->operands.size() > 2) return {std::nullopt, "too many arguments"};
  if (raw->operands.size() == 2) request.file = raw->operands[1];
  // `error` is reused: each step writes its message, and any non-empty one stops parsing.
  if (error = CheckOptionsFit(*raw, request.command); !error.empty()) return {std::nullopt, error};
  if (error = TakeValues(*raw, request); !error.empty()) return {std::nullopt, error};
  return {request, {}};
}

}  // namespace glyphwright

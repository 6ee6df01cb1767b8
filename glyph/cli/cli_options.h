#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cell_bytes.h"
#include "character_code.h"
#include "font_formats.h"
#include "glyph_codec.h"

namespace glyphwright {

enum class CliCommand { Export, Import, FontExport, FontImport, Bdf };

enum class MissingCharacters { Error, Skip };

struct CliRequest {
  bool help = false;
  bool version = false;
  CliCommand command = CliCommand::Export;
  GlyphSize size = GlyphSize::Size8x5;
  CellLayout layout = CellLayout::ColumnOrder;
  std::optional<std::string> file;  // nothing or "-": standard input
  std::optional<std::string> startGrid;
  std::optional<std::string> tableName;
  std::string elementType = "char";
  std::string attribute;
  bool lfLineEnds = false;
  bool sparse = false;
  std::optional<std::uint32_t> firstCode;
  CodeRange range;
  bool clip = false;
  // What font-export and font-import write, a row of FontFormats(): a C
  // table of fixed cells (nothing: the default, with --size), or a font of
  // glyphs of their own widths as a sheet, as BDF, or as a C font, which
  // font-import reads back into a sheet.
  const FontFormat* format = nullptr;
  std::optional<int> pixelSize;
  std::optional<std::string> fontName;  // --name with --format sheet, bdf, u8g2 or adafruit-gfx
  std::vector<std::string> charLists;   // each --chars, in order
  std::vector<std::string> charFiles;
  std::vector<std::string> sourceFiles;
  MissingCharacters missing = MissingCharacters::Error;

  bool WritesFixedCells() const { return format == nullptr || format->holds.fixedCellsOnly; }
  bool AsksForCharacters() const { return !charLists.empty() || !charFiles.empty() || !sourceFiles.empty(); }
};

struct ParsedRequest {
  std::optional<CliRequest> request;
  std::string error;  // the usage error, when there is no request
};

// Options in the manner of getopt_long: anywhere among the arguments, long
// ones also as --option=value and as unambiguous abbreviations, "--" ending
// them.
ParsedRequest ParseCliArguments(const std::vector<std::string_view>& arguments);

extern const std::string_view kHelpText;

// The long names of every option the command line takes.
std::vector<std::string_view> OptionNames();

}  // namespace glyphwright

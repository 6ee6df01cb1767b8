// font-export, font-import and bdf: whole fonts.
#include <filesystem>

#include "bdf_font.h"
#include "c_names.h"
#include "cli_commands.h"
#include "font_table.h"
#include "font_table_reader.h"
#include "glyph_sheet.h"
#include "glyphwright_cli.h"

namespace glyphwright {
namespace {

constexpr std::string_view kDefaultTableName = "font";

// Malformed input gets its own exit code; every other font failure counts as unsuitable input.
int ExitCodeOf(FontFailure failure) {
  return failure == FontFailure::Malformed ? kExitMalformedInput : kExitUnsuitableInput;
}

// The result has no output and a single message that names the input, so nothing partial is ever
// written.
CommandResult FailedOn(const std::optional<std::string>& file, FontFailure failure, const std::string& message) {
  return {{}, {ProgramMessage(InputName(file) + ": " + message)}, ExitCodeOf(failure)};
}

// The sheet's file name less its extension, made a C identifier.
std::string DefaultTableName(const std::optional<std::string>& file) {
  // If there is no file name to derive from, or the name reduces to an empty identifier, the table
  // is called "font".
  if (!file || *file == kStandardInputName) return std::string(kDefaultTableName);
  const std::string name = cnames::IdentifierOf(std::filesystem::path(*file).stem().string());
  return name.empty() ? std::string(kDefaultTableName) : name;
}

// A dense table of a font whose codes lie far apart is mostly blank glyphs:
// a Unicode font of a few hundred glyphs makes megabytes. Where the blanks
// are more than half the table and more than a small display's flash spends
// on a font's gaps, the user hears of --sparse.
constexpr std::uint64_t kMostQuietBlankBytes = 4096;

void WarnOfBlanks(const GlyphFont& font, CellLayout layout, const std::optional<std::string>& file,
                  CommandResult& result) {
  const TableBlanks blanks = BlanksOf(font, layout);
  // Both conditions must hold. 5000 blank bytes of 8000 warns, since 10000 > 8000 and 5000 > 4096.
  // 3000 of 4000 stays quiet: it is over half, but not over 4096.
  if (blanks.blankBytes * 2 <= blanks.tableBytes || blanks.blankBytes <= kMostQuietBlankBytes) return;
  result.messages.push_back(ProgramMessage(InputName(file) + ": warning: " + std::to_string(blanks.blankBytes) +
                                           " of the table's " + std::to_string(blanks.tableBytes) +
                                           " bytes are blank glyphs of codes the font lacks; --sparse writes " +
                                           std::to_string(blanks.sparseBytes)));
}

}  // namespace

CommandResult RunFontExport(const CliRequest& request, cli::CommandIo& io) {
  // Fonts whose glyphs have their own widths take the conversion path. Only fixed-cell tables are
  // built here.
  if (!request.WritesFixedCells()) return RunFontConvert(request, io);
  CommandResult result;
  const auto text = ReadInput(request.file, io, result);
  if (!text) return result;
  const FontResult sheet = ReadGlyphSheet(*text, request.size);
  if (!sheet.font) return FailedOn(request.file, sheet.failure, sheet.message);
  TableForm form;
  form.name = request.tableName.value_or(DefaultTableName(request.file));
  form.type = request.elementType;
  form.attribute = request.attribute;
  form.layout = request.layout;
  // CRLF line ends are the default; --lf-style options switch to LF.
  form.lineEnd = request.lfLineEnds ? kLf : kCrLf;
  form.sparse = request.sparse;
  FontText table = BuildFontTable(*sheet.font, form);
  if (!table.text) return FailedOn(request.file, table.failure, table.message);
  result.output = std::move(*table.text);
  // A sparse table has no blank glyphs to warn about. The warning never drops the output that was
  // already built.
  if (!form.sparse) WarnOfBlanks(*sheet.font, form.layout, request.file, result);
  return result;
}

CommandResult RunFontImport(const CliRequest& request, cli::CommandIo& io) {
  if (!request.WritesFixedCells()) return RunFontConvert(request, io);
  CommandResult result;
  const auto text = ReadInput(request.file, io, result);
  if (!text) return result;
  const FontResult table = ReadFontTable(*text, request.size, request.layout, request.firstCode);
  if (!table.font) return FailedOn(request.file, table.failure, table.message);
  result.output = WriteGlyphSheet(*table.font);
  return result;
}

CommandResult RunBdf(const CliRequest& request, cli::CommandIo& io) {
  CommandResult result;
  const auto text = ReadInput(request.file, io, result);
  if (!text) return result;
  // --clip decides whether glyphs larger than the cell are an error or are cut down to fit.
  const BdfReading font = ReadBdfFont(*text, request.size, BdfOptions{request.range, request.clip});
  if (!font.font) {
    // The --clip hint is added only when the failure came from glyphs lying outside the cell.
    const std::string hint = font.outsideCodes.empty() ? "" : " (--clip cuts them to fit)";
    return FailedOn(request.file, font.failure, font.message + hint);
  }
  result.output = WriteGlyphSheet(*font.font);
  // With --clip, the sheet is still written. The cut glyphs are listed in a message that leaves
  // the exit code as it is.
  if (!font.outsideCodes.empty()) {
    const std::size_t count = font.outsideCodes.size();
    result.messages.push_back(ProgramMessage(
        InputName(request.file) + ": " + std::to_string(count) + (count == 1 ? " glyph was" : " glyphs were") +
        " cut to fit the " + std::string(SizeName(request.size)) + " cell: " + CodeList(font.outsideCodes)));
  }
  return result;
}

}  // namespace glyphwright

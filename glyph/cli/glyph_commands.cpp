// export and import: one glyph.
#include "cli_commands.h"
#include "glyph_drawing.h"
#include "glyphwright_cli.h"

namespace glyphwright {
namespace {

// Each import outcome maps to its own exit code.
int ExitCodeOf(ImportResult result) {
  switch (result) {
    case ImportResult::Imported: return kExitSuccess;
    case ImportResult::IncorrectInput: return kExitIncorrectInput;
    case ImportResult::ConversionError: return kExitConversionError;
  }
  // A value outside the enum counts as incorrect input.
  return kExitIncorrectInput;
}

// `what` names the grid in parse errors, for example "start grid: ...". A read failure and a parse
// failure both return nothing with the reason already in the result, and a parse failure also sets
// kExitUsage.
std::optional<CellGrid> LoadGrid(const std::optional<std::string>& file, cli::CommandIo& io, GlyphSize size,
                                 const std::string& what, CommandResult& result) {
  const auto text = ReadInput(file, io, result);
  if (!text) return std::nullopt;
  DrawingResult drawing = ParseDrawing(*text, size);
  if (!drawing.grid) {
    result.messages.push_back(ProgramMessage(what + ": " + drawing.problem));
    result.exitCode = kExitUsage;
  }
  return std::move(drawing.grid);
}

// One glyph's text is never band after band: the options refuse that for it.
ByteLayout ByteLayoutOf(CellLayout layout) {
  // Any layout other than Rows becomes columns.
  return layout == CellLayout::Rows ? ByteLayout::Rows : ByteLayout::Columns;
}

}  // namespace

CommandResult RunExport(const CliRequest& request, cli::CommandIo& io) {
  CommandResult result;
  const auto grid = LoadGrid(request.file, io, request.size, "grid", result);
  // The glyph text gets a trailing newline, so the output ends its line.
  if (grid) result.output = ExportGlyphText(*grid, request.size, ByteLayoutOf(request.layout)) + "\n";
  return result;
}

CommandResult RunImport(const CliRequest& request, cli::CommandIo& io) {
  CommandResult result;
  // Without --start-grid, import begins on a blank cell of the requested size. ImportGlyphText
  // changes the grid in place.
  CellGrid grid(request.size);
  if (request.startGrid) {
    auto start = LoadGrid(request.startGrid, io, request.size, "start grid", result);
    if (!start) return result;
    grid = std::move(*start);
  }
  const auto text = ReadInput(request.file, io, result);
  if (!text) return result;
  const ImportOutcome outcome = ImportGlyphText(*text, request.size, grid, ByteLayoutOf(request.layout));
  // The grid is drawn even when the import fails, so the output shows whatever state the grid was
  // left in. The message and exit code still come from the outcome.
  result.output = DrawGrid(grid);
  if (outcome.result != ImportResult::Imported) result.messages.push_back(outcome.message);
  result.exitCode = ExitCodeOf(outcome.result);
  return result;
}

}  // namespace glyphwright

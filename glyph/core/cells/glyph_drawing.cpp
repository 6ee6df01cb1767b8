/*
 * Converts between a cell grid and its drawing as lines of '#' and '.'. ParseDrawing checks each
 * line with DrawnRowProblem before SetDrawnRow stores it; SetDrawnRow indexes the line by the
 * grid's width and relies on that check.
 */
#include "glyph_drawing.h"

#include "text_lines.h"

namespace glyphwright {

std::string DrawnRowProblem(std::string_view line, int columns, std::string_view rowName) {
  // The length is checked first, so a short row is reported as a count before any mark in it is
  // read.
  if (line.size() != static_cast<std::size_t>(columns)) {
    return std::string(rowName) + " has " + std::to_string(line.size()) + " cells, not " + std::to_string(columns);
  }
  for (const char mark : line) {
    if (mark != kBlackMark && mark != kWhiteMark) {
      return std::string(rowName) + " holds '" + std::string(1, mark) + "', not '#' or '.'";
    }
  }
  return {};
}

void SetDrawnRow(std::string_view line, int row, CellGrid& grid) {
  for (int column = 0; column < grid.Columns(); ++column) {
    grid.SetBlack(column, row, line[static_cast<std::size_t>(column)] == kBlackMark);
  }
}

std::string DrawGrid(const CellGrid& grid) {
  std::string drawing;
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int column = 0; column < grid.Columns(); ++column) {
      drawing += grid.IsBlack(column, row) ? kBlackMark : kWhiteMark;
    }
    drawing += '\n';
  }
  return drawing;
}

bool IsBlankLine(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

DrawingResult ParseDrawing(std::string_view text, GlyphSize size) {
  const GlyphLayout layout = LayoutOf(size);
  CellGrid grid(size);
  TextLines lines(text);
  int row = 0;
  while (const auto line = lines.Next()) {
    // Once the size's rows are read, only blank lines may follow; any other line is an extra row.
    if (row == layout.rows) {
      // An editor's final empty lines are no ninth row.
      if (IsBlankLine(*line)) continue;
      return {std::nullopt, "more than " + std::to_string(layout.rows) + " rows"};
    }
    std::string problem = DrawnRowProblem(*line, layout.columns, "row " + std::to_string(row + 1));
    if (!problem.empty()) return {std::nullopt, std::move(problem)};
    SetDrawnRow(*line, row, grid);
    ++row;
  }
  // Reports too few rows: 7 lines for an 8-row size give "7 rows, not 8".
  if (row != layout.rows) return {std::nullopt, std::to_string(row) + " rows, not " + std::to_string(layout.rows)};
  return {std::move(grid), {}};
}

}  // namespace glyphwright

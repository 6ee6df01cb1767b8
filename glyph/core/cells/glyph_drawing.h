#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "glyph_codec.h"

namespace glyphwright {

// Glyphs drawn as text: one line a row, top row first, '#' for a black cell
// and '.' for a white one.
inline constexpr char kBlackMark = '#';
inline constexpr char kWhiteMark = '.';

// What is wrong with a drawn row of `columns` cells, named `rowName` in the
// message ("row 3 has 6 cells, not 5"); empty when it is right.
std::string DrawnRowProblem(std::string_view line, int columns, std::string_view rowName);

// Sets row `row` of the grid from a drawn row that has no problem.
void SetDrawnRow(std::string_view line, int row, CellGrid& grid);

// The grid drawn as rows, each ended by LF.
std::string DrawGrid(const CellGrid& grid);

struct DrawingResult {
  std::optional<CellGrid> grid;
  std::string problem;  // what is wrong, when there is no grid
};

// A drawing of exactly the size's rows and columns, as the command line's
// grid files hold it; blank lines may follow the last row.
DrawingResult ParseDrawing(std::string_view text, GlyphSize size);

// Whether the line holds nothing but blanks and tabs.
bool IsBlankLine(std::string_view line);

}  // namespace glyphwright

/*
 * Converts between a Drawing (rows of '#' for black and '.' for white, top first) and a CellGrid
 * addressed as (column, row). Also holds the shared 8x5 and 16x8 example glyphs with their
 * column-form texts. GridOf reads any character but '#' as white, and DrawingOf starts from all
 * '.' and marks the black cells.
 */
#pragma once

#include <string>
#include <vector>

#include "drawing.h"
#include "glyph_codec.h"

namespace glyphwright::testing {

using drawings::Drawing;

inline CellGrid GridOf(const Drawing& drawing) {
  // The width comes from row 0 alone, so every row must be at least that long, and at(0) throws on
  // an empty drawing.
  CellGrid grid(static_cast<int>(drawing.at(0).size()), static_cast<int>(drawing.size()));
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int column = 0; column < grid.Columns(); ++column) {
      grid.SetBlack(column, row, drawing[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == '#');
    }
  }
  return grid;
}

inline Drawing DrawingOf(const CellGrid& grid) {
  Drawing drawing(static_cast<std::size_t>(grid.Rows()), std::string(static_cast<std::size_t>(grid.Columns()), '.'));
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int column = 0; column < grid.Columns(); ++column) {
      if (grid.IsBlack(column, row)) drawing[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = '#';
    }
  }
  return drawing;
}

// The 8x5 and 16x8 example glyphs and their texts.
inline const Drawing kExample8x5 = {
    "#...#", "...##", "....#", ".#.##", ".#..#", "...##", "....#", "..###",
};
inline const std::string kExample8x5Text = "{ 0x01, 0x18, 0x80, 0xAA, 0xFF } ";

inline const Drawing kExample16x8 = {
    "#......#", ".......#", ".....#.#", ".......#", ".......#", ".......#", ".......#", ".#.....#",
    ".#.....#", ".....#.#", "...#...#", ".....#.#", "...#...#", ".....#.#", ".......#", "#......#",
};
inline const std::string kExample16x8Text =
    "{ {0x01, 0x80}, {0x80, 0x01}, {0x00, 0x00}, {0x00, 0x14}, {0x00, 0x00}, {0x04, 0x2A}, {0x00, 0x00}, "
    "{0xFF, 0xFF} } ";

}  // namespace glyphwright::testing

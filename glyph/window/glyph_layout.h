#pragma once

#include "stored_layout.h"

namespace glyphwright {

// The glyph window as its form was stored: the object names, texts and
// places that users and their scripts know it by, in pixels of the client
// area at 96 dots per inch; and where the grid of cells goes.
struct GlyphWindowLayout {
  windowparts::StoredWindow window{"fmGlyphwright", "fmGlyphwright", {192, 114}, {518, 200}};
  // Its texts, marked for translation in the window's name: it shows them
  // through tr(), letter for letter while no translation is installed.
  // clang-format off
  //                       object name  text                                                       left, top, width, height
  windowparts::StoredControl importButton  {"sbFromC", "",                                                        {144, 24, 23, 22}};
  windowparts::StoredControl exportButton  {"sbToC",   "",                                                        {144, 48, 23, 22}};
  windowparts::StoredControl size8x5Radio  {"rb8x5",   QT_TRANSLATE_NOOP("glyphwright::GlyphWindow", "8x5 font"),  {16, 8, 113, 17}};
  windowparts::StoredControl size16x8Radio {"rb16x8",  QT_TRANSLATE_NOOP("glyphwright::GlyphWindow", "16x8 font"), {16, 24, 113, 17}};
  windowparts::StoredControl textBox       {"Memo",    QT_TRANSLATE_NOOP("glyphwright::GlyphWindow", "Memo"),      {176, 8, 337, 185}};
  // clang-format on

  // Cell (column, row) of the grid; the step is one less than the size, so
  // that neighbours share a line.
  int gridLeft = 16;
  int gridTop = 42;
  int cellStep = 9;
  int cellSize = 10;

  constexpr QRect cellRect(int column, int row) const {
    return {gridLeft + cellStep * column, gridTop + cellStep * row, cellSize, cellSize};
  }
};

inline constexpr GlyphWindowLayout kGlyphWindowLayout;

}  // namespace glyphwright

#pragma once

#include <span>
#include <string>
#include <string_view>

#include "font_file.h"
#include "ink_font.h"

namespace glyphwright {

// What a pixel size given for a reading (--pixel-size, the window's
// question) does to a font of the format.
enum class PixelSizeUse {
  // It chooses: the size a scalable font is rendered at, a bitmap font's
  // size among several, the size a sheet must record.
  Chooses,
  // The format keeps none: the size given is recorded as the font's.
  Records,
  // The format keeps none, and a size given means nothing to it.
  Refused,
};

// What a format can hold.
struct FormatHolds {
  // Only a table of fixed cells, read and written with a cell's size and
  // layout by the commands of cells; no font of glyphs of their own widths.
  bool fixedCellsOnly = false;
  // C source whose arrays are named by a C identifier.
  bool cText = false;
  PixelSizeUse pixelSize = PixelSizeUse::Chooses;
};

// Whether the bytes are of the format, told by their content.
using FontSniffer = bool (*)(std::string_view bytes);
// The font of the bytes; the options choose its size and characters as
// the format's PixelSizeUse says, and `codes` keeps only those glyphs.
using FontReader = InkFontResult (*)(std::string_view bytes, const FontFileOptions& options);
// The font in the format, its arrays named `name` where it is C text.
using FontWriter = FontText (*)(const InkFont& font, std::string_view name);

// One font format: a new format is one new row of FontFormats().
struct FontFormat {
  std::string_view name;  // as --format spells it
  FormatHolds holds;
  // The sniffing reader asks the formats in the order of their ranks, the
  // lower first, so that a sure sign is asked before a loose one.
  int sniffRank = 0;
  FontSniffer sniff = nullptr;  // nothing: another row's reader reads it
  FontReader read = nullptr;    // nothing: it is read by another row's
  FontWriter write = nullptr;   // nothing: nothing writes it
  std::string_view suffix;      // of the files it is written to
  std::string_view patterns;    // of the files it is read from, for a file dialog
};

// Every format, in the order they are offered.
std::span<const FontFormat> FontFormats();

// The format of that name that is written, as a command line may ask for;
// nothing for any other name.
const FontFormat* WrittenFontFormat(std::string_view name);

// "table, sheet, bdf, u8g2 or adafruit-gfx": the formats that are written,
// those of fixed cells too or not.
std::string WrittenFormatNames(bool withFixedCells);

// "*.txt *.bdf ...": the patterns of every file the sniffing reader reads,
// each once, in the order of the rows.
std::string ReadFormatPatterns();

}  // namespace glyphwright

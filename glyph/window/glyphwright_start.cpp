#include "glyphwright_start.h"

namespace glyphwright {
namespace {

// Plain text, not QString: main() builds its options before any QString
// of this file need be made.
constexpr char kNew[] = "new";
constexpr char kFontEditor[] = "font-editor";

std::optional<GlyphSize> NewCellOf(const windowparts::WindowCommandLine& given) {
  if (!given.values.contains(kNew)) return std::nullopt;
  // The parser that reads --size: its cells are always of sides 1 to 64.
  return ParseCellSize(given.values.value(kNew).toStdString());
}

}  // namespace

QList<windowparts::ProgramOption> GlyphwrightOptions() {
  return {
      {kNew,
       "Opens the font editor on an empty font of fixed cells, ROWS tall and COLUMNS wide (16x8: 16 rows of 8 "
       "columns), as --size writes a cell.",
       "ROWSxCOLUMNS"},
      {kFontEditor, "Opens the font editor without a font."},
  };
}

QString GlyphwrightArgumentProblem(const windowparts::WindowCommandLine& given) {
  if (given.files.size() > 1) return "takes one FONT, not also '" + given.files[1] + "'";
  if (given.values.contains(kNew) && !NewCellOf(given)) {
    return "--new '" + given.values.value(kNew) + "': a cell is ROWSxCOLUMNS, each 1 to " +
           QString::number(kMostCellSide);
  }
  if (given.values.contains(kNew) && !given.files.isEmpty()) {
    return "--new starts an empty font, not '" + given.files[0] + "'";
  }
  return {};
}

GlyphwrightStart GlyphwrightStartOf(const windowparts::WindowCommandLine& given) {
  GlyphwrightStart start;
  start.fontPath = given.files.value(0);
  start.newCell = NewCellOf(given);
  start.fontEditor = given.options.contains(kFontEditor) || start.newCell || !start.fontPath.isEmpty();
  return start;
}

}  // namespace glyphwright

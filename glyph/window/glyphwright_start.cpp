#include "glyphwright_start.h"

namespace glyphwright {
namespace {

// Plain text, not QString: main() builds its options before any QString
// of this file need be made.
constexpr char kNew[] = "new";
constexpr char kFontEditor[] = "font-editor";

}  // namespace

QList<QCommandLineOption> GlyphwrightOptions() {
  return {
      QCommandLineOption(kNew,
                         "Opens the font editor on an empty font of fixed cells, ROWS tall and COLUMNS wide "
                         "(16x8: 16 rows of 8 columns), as --size writes a cell.",
                         "ROWSxCOLUMNS"),
      QCommandLineOption(kFontEditor, "Opens the font editor without a font."),
  };
}

QString GlyphwrightArgumentProblem(const QCommandLineParser& parser) {
  const QStringList fonts = parser.positionalArguments();
  if (fonts.size() > 1) return "takes one FONT, not also '" + fonts[1] + "'";
  const auto cell = ParseCellSize(parser.value(kNew).toStdString());
  if (parser.isSet(kNew) && (!cell || !IsCellSize(*cell))) {
    return "--new '" + parser.value(kNew) + "': a cell is ROWSxCOLUMNS, each 1 to " + QString::number(kMostCellSide);
  }
  if (parser.isSet(kNew) && !fonts.isEmpty()) return "--new starts an empty font, not '" + fonts[0] + "'";
  return {};
}

GlyphwrightStart GlyphwrightStartOf(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.addOptions(GlyphwrightOptions());
  parser.addHelpOption();
  parser.addVersionOption();
  parser.parse(arguments);
  GlyphwrightStart start;
  start.fontPath = parser.positionalArguments().value(0);
  if (parser.isSet(kNew)) start.newCell = ParseCellSize(parser.value(kNew).toStdString());
  start.fontEditor = parser.isSet(kFontEditor) || start.newCell || !start.fontPath.isEmpty();
  return start;
}

}  // namespace glyphwright

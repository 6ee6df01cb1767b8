#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <optional>

#include "ink_glyph_edit.h"

namespace glyphwright {

// Which window Glyphwright opens, by its command line: the one-glyph
// window without arguments, the font editor with a FONT, --new or
// --font-editor.
struct GlyphwrightStart {
  bool fontEditor = false;
  QString fontPath;
  std::optional<GlyphSize> newCell;
};

QList<QCommandLineOption> GlyphwrightOptions();

// What is wrong with the arguments; empty: nothing.
QString GlyphwrightArgumentProblem(const QCommandLineParser& parser);

// The start the arguments ask for, once GlyphwrightArgumentProblem has
// found nothing wrong with them.
GlyphwrightStart GlyphwrightStartOf(const QStringList& arguments);

}  // namespace glyphwright

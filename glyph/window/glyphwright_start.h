#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "command_line.h"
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

QList<windowparts::ProgramOption> GlyphwrightOptions();

// What is wrong with the fonts and options given; empty: nothing.
QString GlyphwrightArgumentProblem(const windowparts::WindowCommandLine& given);

// The start the command line asks for, once GlyphwrightArgumentProblem has
// found nothing wrong with it.
GlyphwrightStart GlyphwrightStartOf(const windowparts::WindowCommandLine& given);

}  // namespace glyphwright

#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <optional>
#include <vector>

#include "ink_font.h"
#include "ink_glyph_edit.h"

namespace glyphwright {

// The font the font window edits, where it is saved, and every change to
// it as a step of the undo stack. The widgets only ever change the font
// through the steps below.
class FontDocument : public QObject {
  Q_OBJECT

 public:
  explicit FontDocument(QObject* parent = nullptr);

  const InkFont& font() const { return font_; }
  // The cells of a fixed-cell font, which every glyph fills.
  std::optional<GlyphSize> cell() const { return cell_; }
  const QString& path() const { return path_; }
  void setPath(const QString& path) { path_ = path; }
  QUndoStack& undoStack() { return undoStack_; }

  // A font in place of the one edited, with nothing to undo.
  void reset(InkFont font, std::optional<GlyphSize> cell, const QString& path);

  // The index of the code's glyph, or -1.
  int indexOf(std::uint32_t code) const;

  // One glyph changed as one step ("Paint 'A'"). A step that `continues`
  // joins the step before it when that is of the same name and glyph, as
  // the clicks of a spin box's arrows do.
  void changeGlyph(const InkGlyph& before, const InkGlyph& after, const QString& stepName, bool continues = false);
  // Glyphs taken out and put in as one step, the font's cells then `cell`.
  // Each list ascends by code; those taken out are the font's, those put
  // in new to it. The step holds these glyphs alone, not the font.
  void changeGlyphs(std::vector<InkGlyph> removed, std::vector<InkGlyph> inserted, std::optional<GlyphSize> cell,
                    const QString& stepName);
  // Every cell resized as one step, which holds only the pixels cut off;
  // false where ResizeCells refuses the size.
  bool resizeCells(GlyphSize cell, const QString& stepName);

  // What the steps do and undo.
  void putGlyph(const InkGlyph& glyph);
  void putFont(InkFont font, std::optional<GlyphSize> cell);
  void swapGlyphs(const std::vector<InkGlyph>& out, const std::vector<InkGlyph>& in, std::optional<GlyphSize> cell);

 signals:
  // The glyphs came, went or were resized.
  void fontReplaced();
  void glyphChanged(std::uint32_t code);

 private:
  InkFont font_;
  std::optional<GlyphSize> cell_;
  QString path_;
  QUndoStack undoStack_;
};

// How the steps and the window name a glyph: 'A', or U+2603 where the
// character is no printable ASCII.
QString GlyphName(std::uint32_t code);

}  // namespace glyphwright

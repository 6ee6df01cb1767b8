/*
 * Holds the font under edit, its cell size and its path, with a QUndoStack of three kinds of step:
 * one glyph changed, glyphs removed and inserted, and every cell resized. The public edits push a
 * step, and QUndoStack::push runs its redo at once. Redo and undo reach the font through putGlyph,
 * swapGlyphs or putFont, which emit glyphChanged or fontReplaced. Glyphs are kept sorted by code:
 * indexOf searches by bisection, and swapGlyphs merges to keep that order.
 */
#include "font_document.h"

#include <QUndoCommand>
#include <algorithm>
#include <iterator>

#include "character_code.h"

namespace glyphwright {
namespace {

// The id of the glyph steps that join the one before them.
constexpr int kContinuedStep = 1;

// The steps kept. A step holds what it changed: a glyph, the glyphs added
// or deleted, the pixels a resize cut off.
constexpr int kMostSteps = 100;

// Holds one glyph before and after the edit; undo and redo put the whole glyph back by its code.
class GlyphStep : public QUndoCommand {
 public:
  GlyphStep(FontDocument& document, InkGlyph before, InkGlyph after, const QString& name, bool continues)
      : QUndoCommand(name),
        document_(document),
        before_(std::move(before)),
        after_(std::move(after)),
        continues_(continues) {}
  void undo() override { document_.putGlyph(before_); }
  void redo() override { document_.putGlyph(after_); }
  // QUndoStack merges only steps with the same id other than -1. Continuing steps share id 1, so
  // the stack asks the previous id-1 step to merge with this one.
  int id() const override { return continues_ ? kContinuedStep : -1; }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = static_cast<const GlyphStep*>(other);
    // It keeps its own before_ and takes the later after_. Three continuing pixel changes to 'A'
    // become one step whose undo restores 'A' as it was before the first.
    if (next->text() != text() || next->after_.code != after_.code) return false;
    after_ = next->after_;
    return true;
  }

 private:
  FontDocument& document_;
  InkGlyph before_;
  InkGlyph after_;
  bool continues_;
};

// Glyphs taken out of the font and put in; undone the other way round.
class GlyphListStep : public QUndoCommand {
 public:
  // Cell size before and after, given to swapGlyphs so undo also restores the document's cell.
  struct Cells {
    std::optional<GlyphSize> before;
    std::optional<GlyphSize> after;
  };
  GlyphListStep(FontDocument& document, std::vector<InkGlyph> removed, std::vector<InkGlyph> inserted, Cells cells,
                const QString& name)
      : QUndoCommand(name),
        document_(document),
        removed_(std::move(removed)),
        inserted_(std::move(inserted)),
        cells_(cells) {}
  void undo() override { document_.swapGlyphs(inserted_, removed_, cells_.before); }
  void redo() override { document_.swapGlyphs(removed_, inserted_, cells_.after); }

 private:
  FontDocument& document_;
  std::vector<InkGlyph> removed_;
  std::vector<InkGlyph> inserted_;
  Cells cells_;
};

// Every cell resized. The resize is made again on redo, from the font as
// undo left it; undo puts back the pixels it cut. A font whose glyphs are
// not all cells of `from` (which the window never resizes) is kept whole.
class ResizeStep : public QUndoCommand {
 public:
  // All the work is done here, before push runs redo, while the document still holds the font at
  // its old size.
  ResizeStep(FontDocument& document, GlyphSize to, const QString& name)
      : QUndoCommand(name), document_(document), cellBefore_(document.cell()), to_(to) {
    const InkFont& font = document.font();
    if (cellBefore_) {
      cut_ = CutByResize(font, *cellBefore_, to);
      const auto resized = ResizeCells(font, to);
      // Checks that undoing the cut on the resized font gives back exactly this font. If it does,
      // only the cut pixels are kept; otherwise a whole copy is kept.
      if (resized && UndoResize(*resized, *cut_) == font) return;
      cut_.reset();
    }
    whole_ = font;
  }
  void undo() override { document_.putFont(cut_ ? UndoResize(document_.font(), *cut_) : *whole_, cellBefore_); }
  // Dereferences without a check; resizeCells has already confirmed that this resize succeeds.
  void redo() override { document_.putFont(*ResizeCells(document_.font(), to_), to_); }

 private:
  FontDocument& document_;
  std::optional<GlyphSize> cellBefore_;
  GlyphSize to_;
  std::optional<CellsCut> cut_;
  std::optional<InkFont> whole_;
};

}  // namespace

// Past 100 steps, QUndoStack drops the oldest.
FontDocument::FontDocument(QObject* parent) : QObject(parent) { undoStack_.setUndoLimit(kMostSteps); }

// The stack is cleared before the font is replaced, so no step refers to the old font; setClean
// marks the new one as unmodified.
void FontDocument::reset(InkFont font, std::optional<GlyphSize> cell, const QString& path) {
  undoStack_.clear();
  path_ = path;
  putFont(std::move(font), cell);
  undoStack_.setClean();
}

// Bisection, so the result is right only while glyphs are sorted by code; a code that is absent
// gives -1.
int FontDocument::indexOf(std::uint32_t code) const {
  const auto glyph = std::lower_bound(font_.glyphs.begin(), font_.glyphs.end(), code,
                                      [](const InkGlyph& g, std::uint32_t c) { return g.code < c; });
  return glyph != font_.glyphs.end() && glyph->code == code ? static_cast<int>(glyph - font_.glyphs.begin()) : -1;
}

void FontDocument::changeGlyph(const InkGlyph& before, const InkGlyph& after, const QString& stepName, bool continues) {
  // An edit that changes nothing pushes no step.
  if (before == after) return;
  undoStack_.push(new GlyphStep(*this, before, after, stepName, continues));
}

void FontDocument::changeGlyphs(std::vector<InkGlyph> removed, std::vector<InkGlyph> inserted,
                                std::optional<GlyphSize> cell, const QString& stepName) {
  // The current cell_ becomes the before size and `cell` the after size.
  undoStack_.push(new GlyphListStep(*this, std::move(removed), std::move(inserted), {cell_, cell}, stepName));
}

bool FontDocument::resizeCells(GlyphSize cell, const QString& stepName) {
  // A font that cannot be resized pushes no step and returns false.
  if (!ResizeCells(font_, cell)) return false;
  undoStack_.push(new ResizeStep(*this, cell, stepName));
  return true;
}

void FontDocument::putGlyph(const InkGlyph& glyph) {
  const int index = indexOf(glyph.code);
  // A code that is not in the font is ignored and emits no signal.
  if (index < 0) return;
  font_.glyphs[static_cast<std::size_t>(index)] = glyph;
  emit glyphChanged(glyph.code);
}

void FontDocument::swapGlyphs(const std::vector<InkGlyph>& out, const std::vector<InkGlyph>& in,
                              std::optional<GlyphSize> cell) {
  const auto byCode = [](const InkGlyph& a, const InkGlyph& b) { return a.code < b.code; };
  // binary_search requires `out` to be sorted by code; every glyph whose code appears in it is
  // removed.
  std::erase_if(font_.glyphs, [&out, &byCode](const InkGlyph& glyph) {
    return std::binary_search(out.begin(), out.end(), glyph, byCode);
  });
  std::vector<InkGlyph> merged;
  merged.reserve(font_.glyphs.size() + in.size());
  // std::merge requires `in` to be sorted by code too, and then the result is sorted as well. The
  // existing glyphs are moved, not copied.
  std::merge(std::make_move_iterator(font_.glyphs.begin()), std::make_move_iterator(font_.glyphs.end()), in.begin(),
             in.end(), std::back_inserter(merged), byCode);
  font_.glyphs = std::move(merged);
  cell_ = cell;
  emit fontReplaced();
}

void FontDocument::putFont(InkFont font, std::optional<GlyphSize> cell) {
  font_ = std::move(font);
  cell_ = cell;
  emit fontReplaced();
}

QString GlyphName(std::uint32_t code) {
  // Printable ASCII is shown quoted, so 65 gives 'A'. Other codes give hex of at least four
  // digits: 0xB0 gives U+00B0 and 0x1F600 gives U+1F600.
  if (IsPrintableAscii(code)) return "'" + QString(QChar(static_cast<char16_t>(code))) + "'";
  return "U+" + QString::number(code, 16).toUpper().rightJustified(4, '0');
}

}  // namespace glyphwright

#include "font_document.h"

#include <QUndoCommand>
#include <algorithm>

#include "character_code.h"

namespace glyphwright {
namespace {

// The id of the glyph steps that join the one before them.
constexpr int kContinuedStep = 1;

// The steps kept: a font of the largest size changed as a whole holds two
// copies of it a step.
constexpr int kMostSteps = 100;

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
  int id() const override { return continues_ ? kContinuedStep : -1; }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = static_cast<const GlyphStep*>(other);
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

struct FontState {
  InkFont font;
  std::optional<GlyphSize> cell;
};

class FontStep : public QUndoCommand {
 public:
  FontStep(FontDocument& document, FontState before, FontState after, const QString& name)
      : QUndoCommand(name), document_(document), before_(std::move(before)), after_(std::move(after)) {}
  void undo() override { document_.putFont(before_.font, before_.cell); }
  void redo() override { document_.putFont(after_.font, after_.cell); }

 private:
  FontDocument& document_;
  FontState before_;
  FontState after_;
};

}  // namespace

FontDocument::FontDocument(QObject* parent) : QObject(parent) { undoStack_.setUndoLimit(kMostSteps); }

void FontDocument::reset(InkFont font, std::optional<GlyphSize> cell, const QString& path) {
  undoStack_.clear();
  path_ = path;
  putFont(std::move(font), cell);
  undoStack_.setClean();
}

int FontDocument::indexOf(std::uint32_t code) const {
  const auto glyph = std::lower_bound(font_.glyphs.begin(), font_.glyphs.end(), code,
                                      [](const InkGlyph& g, std::uint32_t c) { return g.code < c; });
  return glyph != font_.glyphs.end() && glyph->code == code ? static_cast<int>(glyph - font_.glyphs.begin()) : -1;
}

void FontDocument::changeGlyph(const InkGlyph& before, const InkGlyph& after, const QString& stepName, bool continues) {
  if (before == after) return;
  undoStack_.push(new GlyphStep(*this, before, after, stepName, continues));
}

void FontDocument::changeFont(InkFont after, std::optional<GlyphSize> cell, const QString& stepName) {
  undoStack_.push(new FontStep(*this, {font_, cell_}, {std::move(after), cell}, stepName));
}

void FontDocument::putGlyph(const InkGlyph& glyph) {
  const int index = indexOf(glyph.code);
  if (index < 0) return;
  font_.glyphs[static_cast<std::size_t>(index)] = glyph;
  emit glyphChanged(glyph.code);
}

void FontDocument::putFont(InkFont font, std::optional<GlyphSize> cell) {
  font_ = std::move(font);
  cell_ = cell;
  emit fontReplaced();
}

QString GlyphName(std::uint32_t code) {
  if (IsPrintableAscii(code)) return "'" + QString(QChar(static_cast<char16_t>(code))) + "'";
  return "U+" + QString::number(code, 16).toUpper().rightJustified(4, '0');
}

}  // namespace glyphwright

#include "form_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <algorithm>

namespace windowparts {
namespace {

constexpr int kFormFontPixels = 11;
const char kFormFontFile[] = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// The texts of the stored layouts that leave the least room, with their
// widths in "MS Sans Serif": the converter's widest label and its widest
// radio button. A family that runs wider is condensed until each fits in
// as many pixels.
struct ReferenceText {
  const char* text;
  int width;
};
constexpr ReferenceText kReferenceTexts[] = {{"Array variable name", 93}, {"2-dimensional array", 90}};
constexpr int kNarrowestStretch = 50;

// How far the font runs over the widest reference, in percent of it: 100
// or less fits.
int WidthInPercent(const QFont& font) {
  const QFontMetrics metrics(font);
  int widest = 0;
  for (const ReferenceText& reference : kReferenceTexts) {
    // Measured as the widgets measure their texts.
    const int width = metrics.size(Qt::TextShowMnemonic, reference.text).width();
    widest = std::max(widest, 100 * width / reference.width);
  }
  return widest;
}

// The width does not scale exactly with the stretch, so the font is
// narrowed a step at a time from the first estimate.
void CondenseToReferenceWidths(QFont& font) {
  const int width = WidthInPercent(font);
  if (width <= 100) return;
  for (int stretch = 100 * 100 / width; stretch >= kNarrowestStretch; --stretch) {
    font.setStretch(stretch);
    if (WidthInPercent(font) <= 100) return;
  }
}

}  // namespace

QStringList FormFontFamilies() {
  return {"MS Sans Serif", "Microsoft Sans Serif", "Tahoma",    "Liberation Sans",
          "Arial",         "Nimbus Sans",          "Helvetica", "DejaVu Sans"};
}

bool LoadFormFontFile() {
  static const bool loaded = QFontDatabase::addApplicationFont(kFormFontFile) >= 0;
  return loaded;
}

QFont FormFontIn(const QString& family) {
  QFont font;
  font.setFamilies({family});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(kFormFontPixels);
  CondenseToReferenceWidths(font);
  return font;
}

QFont FormFont() {
  QFont font;
  font.setFamilies(FormFontFamilies());
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(kFormFontPixels);
  // The condensing that the family in use needs; the families stay listed,
  // so that the first installed one is what the font resolves to.
  font.setStretch(FormFontIn(QFontInfo(font).family()).stretch());
  return font;
}

}  // namespace windowparts

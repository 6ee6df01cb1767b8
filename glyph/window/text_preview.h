#pragma once

#include <QImage>
#include <QSize>
#include <optional>

#include "display_preview.h"
#include "ink_font.h"
#include "text_render.h"

namespace glyphwright {

// A line of sample text as a small display shows it with the font: at its
// true pixels and enlarged, in the display's colours. Where the text runs
// past the display's width a red mark stands at the edge; each character
// the font lacks is framed in red.
class TextPreview : public windowparts::DisplayPreview {
  Q_OBJECT

 public:
  static constexpr int kEnlargement = 3;

  explicit TextPreview(QWidget* parent = nullptr);

  void setFont(const InkFont& font);
  void setText(const QString& text);
  void setDisplay(QSize size, const windowparts::DisplayColours& colours);

  const std::optional<TextCanvas>& canvas() const { return canvas_; }
  // The display at its true pixels, as drawn.
  const QImage& displayImage() const { return image(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();
  void drawMarks(QPainter& painter) const;

  InkFont font_;
  QString text_;
  QSize display_{128, 64};
  windowparts::DisplayColours colours_;
  std::optional<TextCanvas> canvas_;
};

}  // namespace glyphwright

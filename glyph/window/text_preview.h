#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QWidget>
#include <optional>

#include "ink_font.h"
#include "text_render.h"

namespace glyphwright {

// The colours of a display: its lit pixels on its dark ones.
struct DisplayColours {
  QString name;
  QColor ink;
  QColor background;
};

// A line of sample text as a small display shows it with the font: at its
// true pixels and enlarged, in the display's colours. Where the text runs
// past the display's width a red mark stands at the edge; each character
// the font lacks is framed in red.
class TextPreview : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kEnlargement = 3;

  explicit TextPreview(QWidget* parent = nullptr);

  void setFont(const InkFont& font);
  void setText(const QString& text);
  void setDisplay(QSize size, const DisplayColours& colours);

  const std::optional<TextCanvas>& canvas() const { return canvas_; }
  // The display at its true pixels, as drawn.
  QImage displayImage() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();

  InkFont font_;
  QString text_;
  QSize display_{128, 64};
  DisplayColours colours_;
  std::optional<TextCanvas> canvas_;
};

}  // namespace glyphwright

#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "glyph_codec.h"
#include "message_presenter.h"

class QPlainTextEdit;
class QRadioButton;

namespace windowparts {
class SpeedButton;
}

namespace glyphwright {

class GlyphCell;

// The glyph editor's one window: the grid of cells, the size choice, the
// text box and the two buttons that move a glyph between them.
class GlyphWindow : public QWidget {
  Q_OBJECT

 public:
  explicit GlyphWindow(windowparts::MessagePresenter& messagePresenter, QWidget* parent = nullptr);

  int columnCount() const { return static_cast<int>(cells.size()); }
  int rowCount() const { return cells.empty() ? 0 : static_cast<int>(cells.front().size()); }
  GlyphCell* cell(int column, int row) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private slots:
  void toggleCell(int row, int column);
  void exportGlyph();
  void importGlyph();

 private:
  GlyphSize selectedSize() const;
  // A new grid of white cells for the size, in place of the old one.
  void createGrid(GlyphSize size);
  CellGrid readCells() const;
  void writeCells(const CellGrid& grid);
  // The text box's text as the import reads it: one byte a character,
  // line breaks as CR LF.
  std::string textBoxText() const;

  windowparts::MessagePresenter& presenter;

  windowparts::SpeedButton* importButton;
  windowparts::SpeedButton* exportButton;
  QRadioButton* size8x5Radio;
  QRadioButton* size16x8Radio;
  QPlainTextEdit* textBox;
  // cells[c][r]: column c from the left, row r from the top.
  std::vector<std::vector<GlyphCell*>> cells;
};

}  // namespace glyphwright

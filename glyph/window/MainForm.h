#pragma once

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QWidget>
#include <vector>

#include "glyph_cell.h"
#include "glyph_codec.h"
#include "message_presenter.h"
#include "speed_button.h"

namespace glyphwright {

// The glyph editor's one window: the grid of cells, the size choice, the
// text box and the two buttons that move a glyph between them.
class TfmGlyphwright : public QWidget {
  Q_OBJECT

 public:
  explicit TfmGlyphwright(formkit::MessagePresenter& presenter, QWidget* parent = nullptr);

  QRadioButton* rb8x5;
  QRadioButton* rb16x8;
  QPlainTextEdit* Memo;
  formkit::SpeedButton* sbFromC;
  formkit::SpeedButton* sbToC;
  // Cells[c][r]: column c from the left, row r from the top.
  std::vector<std::vector<GlyphCell*>> Cells;

  void ShapeMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void rb8x5Click(QObject* Sender);
  void rb16x8Click(QObject* Sender);
  void FormShow(QObject* Sender);
  void sbToCClick(QObject* Sender);
  void sbFromCClick(QObject* Sender);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  GlyphSize SelectedSize() const { return rb8x5->isChecked() ? GlyphSize::Size8x5 : GlyphSize::Size16x8; }
  void BuildGrid(int columns, int rows);
  CellGrid ReadCells() const;
  void WriteCells(const CellGrid& grid);
  // The text box's text as the import reads it: one byte a character,
  // line breaks as CR LF.
  std::string MemoText() const;

  formkit::MessagePresenter& presenter_;
};

// The application's one glyph editor window, once it exists.
extern TfmGlyphwright* fmGlyphwright;

}  // namespace glyphwright

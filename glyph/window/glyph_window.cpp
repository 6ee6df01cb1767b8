/*
 * Builds the window from the stored layout and keeps a grid of GlyphCell widgets,
 * cells[column][row], sized by the checked radio button. A click on a cell flips it between black
 * and white. Export reads the cells into a CellGrid and puts ExportGlyphText's result into the
 * text box; import parses the box's text into that grid, writes it back to the cells and reports
 * the outcome through the presenter. Checking a size rebuilds the grid in white, and each show
 * that does not come from the window system checks 8x5 and empties the text box.
 */
#include "glyph_window.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShowEvent>

#include "classic_style.h"
#include "glyph_cell.h"
#include "glyph_layout.h"
#include "speed_button.h"

// Resources of a static library are registered by hand, outside any namespace.
static void RegisterGlyphwrightResources() { Q_INIT_RESOURCE(glyphwright); }

namespace glyphwright {
namespace {

const char kImportPicture[] = ":/glyphwright/from_c.bmp";
const char kExportPicture[] = ":/glyphwright/to_c.bmp";
const char kLineBreak[] = "\r\n";

// A cell's colour and the pixel it shows: a cell is black exactly when its
// colour is black; any other colour counts as white.
std::uint32_t ColourOf(bool black) { return black ? columnbyte::kBlack : columnbyte::kWhite; }
bool ShowsBlack(std::uint32_t colour) { return colour == columnbyte::kBlack; }

}  // namespace

GlyphWindow::GlyphWindow(windowparts::MessagePresenter& messagePresenter, QWidget* parent)
    : QWidget(parent), presenter(messagePresenter) {
  // The resources must be registered before the button pictures are loaded below.
  RegisterGlyphwrightResources();
  const GlyphWindowLayout& layout = kGlyphWindowLayout;
  windowparts::ApplyStoredWindow(*this, layout.window);

  importButton = new windowparts::SpeedButton(this);
  exportButton = new windowparts::SpeedButton(this);
  size8x5Radio = new QRadioButton(tr(layout.size8x5Radio.text), this);
  size16x8Radio = new QRadioButton(tr(layout.size16x8Radio.text), this);
  textBox = new QPlainTextEdit(tr(layout.textBox.text), this);
  windowparts::PlaceStoredControl(*importButton, layout.importButton);
  windowparts::PlaceStoredControl(*exportButton, layout.exportButton);
  windowparts::PlaceStoredControl(*size8x5Radio, layout.size8x5Radio);
  windowparts::PlaceStoredControl(*size16x8Radio, layout.size16x8Radio);
  windowparts::PlaceStoredControl(*textBox, layout.textBox);

  importButton->setPicture(windowparts::LoadTwoImagePicture(kImportPicture));
  exportButton->setPicture(windowparts::LoadTwoImagePicture(kExportPicture));
  textBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  textBox->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  textBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  textBox->setTabChangesFocus(true);
  setTabOrder(size8x5Radio, size16x8Radio);
  setTabOrder(size16x8Radio, textBox);
  windowparts::MakeOnlyTheCheckedOneATabStop({size8x5Radio, size16x8Radio});

  connect(importButton, &QAbstractButton::clicked, this, &GlyphWindow::importGlyph);
  connect(exportButton, &QAbstractButton::clicked, this, &GlyphWindow::exportGlyph);
  // A grid is built when its size becomes checked, by the user or the
  // program, and never when the checked one is clicked again.
  connect(size8x5Radio, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) createGrid(GlyphSize::Size8x5);
  });
  connect(size16x8Radio, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) createGrid(GlyphSize::Size16x8);
  });
}

GlyphCell* GlyphWindow::cell(int column, int row) const {
  // at() throws std::out_of_range for a place outside the grid.
  return cells.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(row));
}

void GlyphWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only shows requested by the program reset the window. If 8x5 is already checked, setChecked()
  // emits no toggled, so the grid is kept with its colours while the box is cleared.
  if (event->spontaneous()) return;
  size8x5Radio->setChecked(true);
  textBox->clear();
}

GlyphSize GlyphWindow::selectedSize() const {
  return size8x5Radio->isChecked() ? GlyphSize::Size8x5 : GlyphSize::Size16x8;
}

void GlyphWindow::toggleCell(int row, int column) {
  GlyphCell* pressed = cell(column, row);
  // Any colour other than black turns black.
  pressed->setFillColour(ColourOf(!ShowsBlack(pressed->fillColour())));
}

void GlyphWindow::createGrid(GlyphSize size) {
  for (auto& column : cells) {
    // Deleting a child widget also removes it from this window.
    for (GlyphCell* old : column) delete old;
  }
  const GlyphLayout glyph = LayoutOf(size);
  // The outer vector is refilled with empty columns; each column then gets its rows pushed in
  // order.
  cells.assign(static_cast<std::size_t>(glyph.columns), {});
  for (int c = 0; c < glyph.columns; ++c) {
    for (int r = 0; r < glyph.rows; ++r) {
      // Created last, a cell lies over its neighbours: a press on a shared
      // line goes to the cell to the right or below.
      auto* added = new GlyphCell(this);
      added->setGeometry(kGlyphWindowLayout.cellRect(c, r));
      // c and r are captured by value, and toggleCell takes the row first.
      connect(added, &GlyphCell::pressed, this, [this, c, r] { toggleCell(r, c); });
      // A child added to a window that is already visible stays hidden until it is shown.
      added->show();
      cells[static_cast<std::size_t>(c)].push_back(added);
    }
  }
}

CellGrid GlyphWindow::readCells() const {
  // The grid takes the cells' current size, so it always matches the size that was last built.
  CellGrid grid(columnCount(), rowCount());
  for (int c = 0; c < grid.Columns(); ++c) {
    for (int r = 0; r < grid.Rows(); ++r) grid.SetBlack(c, r, ShowsBlack(cell(c, r)->fillColour()));
  }
  return grid;
}

void GlyphWindow::writeCells(const CellGrid& grid) {
  for (int c = 0; c < grid.Columns(); ++c) {
    // setFillColour() skips unchanged cells, so only the cells that change are repainted.
    for (int r = 0; r < grid.Rows(); ++r) cell(c, r)->setFillColour(ColourOf(grid.IsBlack(c, r)));
  }
}

std::string GlyphWindow::textBoxText() const {
  QString text = textBox->toPlainText();
  text.replace('\n', kLineBreak);
  // Characters beyond Latin-1 become '?'.
  return text.toLatin1().toStdString();
}

void GlyphWindow::exportGlyph() {
  // The whole text of the box is replaced.
  textBox->setPlainText(QString::fromLatin1(ExportGlyphText(readCells(), selectedSize())));
}

void GlyphWindow::importGlyph() {
  // The grid starts as the current cells and is written back whatever the outcome; what it holds
  // after a failure is decided by ImportGlyphText.
  CellGrid grid = readCells();
  const ImportOutcome outcome = ImportGlyphText(textBoxText(), selectedSize(), grid);
  writeCells(grid);
  const QString message = QString::fromLatin1(outcome.message);
  switch (outcome.result) {
    case ImportResult::Imported: break;
    // Incorrect input is shown as a plain message. A conversion error is shown as an error, passed
    // through WithFullStop.
    case ImportResult::IncorrectInput: presenter.ShowPlainMessage(message); break;
    case ImportResult::ConversionError: presenter.ShowErrorMessage(windowparts::WithFullStop(message)); break;
  }
}

}  // namespace glyphwright

/*
 * Lets the user draw a glyph on a grid of square cells and move it between the cells and text in
 * the memo. The constructor lays out the widgets and wires their signals. A show made by the
 * program checks the 8x5 button and clears the memo; checking a button that was not checked builds
 * the grid. A press on a cell flips it between black and white. sbToC exports the cells as text
 * into the memo, while sbFromC imports the memo text into the current cells, writes them back and
 * reports any problem through the presenter.
 */
#include "MainForm.h"

#include "form_kit.h"

// Resources of a static library are registered by hand, outside any namespace.
static void RegisterGlyphwrightResources() { Q_INIT_RESOURCE(glyphwright); }

namespace glyphwright {

// Null at start; nothing in this file assigns it.
TfmGlyphwright* fmGlyphwright = nullptr;

namespace {

// The window as stored, in pixels at 96 dots per inch.
constexpr QPoint kWindowTopLeft(192, 114);
// The client area, not counting the frame, in pixels at 96 dots per inch like the position.
constexpr QSize kClientSize(518, 200);
const char kCaption[] = "fmGlyphwright";
constexpr int kGridLeft = 16;
constexpr int kGridTop = 42;
constexpr int kCellStep = 9;  // one less than the size: neighbours share a line
constexpr int kCellSize = 10;
// Qt's plain text holds bare LF; MemoText turns each into this pair before the import reads it.
const char kLineBreak[] = "\r\n";

}  // namespace

TfmGlyphwright::TfmGlyphwright(formkit::MessagePresenter& presenter, QWidget* parent)
    : QWidget(parent), presenter_(presenter) {
  // Must run before the two LoadTwoImageGlyph calls below, which read their bitmaps from these
  // resource paths.
  RegisterGlyphwrightResources();
  setObjectName("fmGlyphwright");
  formkit::ApplyStoredForm(*this, kCaption, kWindowTopLeft, kClientSize);

  sbFromC = new formkit::SpeedButton(this);
  sbToC = new formkit::SpeedButton(this);
  rb8x5 = new QRadioButton("8x5 font", this);
  rb16x8 = new QRadioButton("16x8 font", this);
  Memo = new QPlainTextEdit("Memo", this);
  sbFromC->setObjectName("sbFromC");
  sbToC->setObjectName("sbToC");
  rb8x5->setObjectName("rb8x5");
  rb16x8->setObjectName("rb16x8");
  Memo->setObjectName("Memo");

  sbFromC->setGeometry(144, 24, 23, 22);
  sbToC->setGeometry(144, 48, 23, 22);
  rb8x5->setGeometry(16, 8, 113, 17);
  rb16x8->setGeometry(16, 24, 113, 17);
  Memo->setGeometry(176, 8, 337, 185);
  sbFromC->SetGlyph(formkit::LoadTwoImageGlyph(":/glyphwright/from_c.bmp"));
  sbToC->SetGlyph(formkit::LoadTwoImageGlyph(":/glyphwright/to_c.bmp"));
  Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo->setTabChangesFocus(true);
  setTabOrder(rb8x5, rb16x8);
  setTabOrder(rb16x8, Memo);
  // Tab then reaches only the checked button of the pair, and arrow keys move between the two.
  formkit::MakeOnlyTheCheckedOneATabStop({rb8x5, rb16x8});

  // The lambdas pass the button itself as Sender, so the handlers keep their one-argument form.
  connect(sbFromC, &QAbstractButton::clicked, this, [this] { sbFromCClick(sbFromC); });
  connect(sbToC, &QAbstractButton::clicked, this, [this] { sbToCClick(sbToC); });
  // A radio button's click handler runs when it becomes checked, by the
  // user or the program, and never when the checked one is clicked again.
  connect(rb8x5, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) rb8x5Click(rb8x5);
  });
  connect(rb16x8, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) rb16x8Click(rb16x8);
  });
}

void TfmGlyphwright::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous shows come from the window system, such as restoring a minimised window; only the
  // program's own show resets the size and memo.
  if (!event->spontaneous()) FormShow(this);
}

// Every press flips the cell, whatever the button, modifiers or position. Sender must be a
// GlyphCell, because only cells connect here.
void TfmGlyphwright::ShapeMouseDown(QObject* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
  auto* cell = static_cast<GlyphCell*>(Sender);
  // Any colour other than black turns black, so a cell is black or white after its first press.
  cell->SetBrushColor(cell->BrushColor() == kBlack ? kWhite : kBlack);
}

void TfmGlyphwright::rb8x5Click(QObject*) {
  // Guards against calls made while the button is unchecked; the toggled connection already
  // filters these out.
  if (!rb8x5->isChecked()) return;
  const GlyphLayout layout = LayoutOf(GlyphSize::Size8x5);
  BuildGrid(layout.columns, layout.rows);
}

void TfmGlyphwright::rb16x8Click(QObject*) {
  if (!rb16x8->isChecked()) return;
  const GlyphLayout layout = LayoutOf(GlyphSize::Size16x8);
  BuildGrid(layout.columns, layout.rows);
}

void TfmGlyphwright::FormShow(QObject*) {
  // If rb8x5 was not checked, this emits toggled and builds an 8x5 grid. If it was already
  // checked, nothing is emitted and the grid keeps its cells and colours.
  rb8x5->setChecked(true);
  Memo->clear();
}

void TfmGlyphwright::BuildGrid(int columns, int rows) {
  // The old cells are deleted before the vector is reset, so a rebuild leaves no cell widgets
  // behind.
  for (auto& column : Cells) {
    for (GlyphCell* cell : column) delete cell;
  }
  Cells.assign(static_cast<std::size_t>(columns), {});
  for (int c = 0; c < columns; ++c) {
    auto& column = Cells[static_cast<std::size_t>(c)];
    for (int r = 0; r < rows; ++r) {
      // Created last, a cell lies over its neighbours: a press on a shared
      // line goes to the cell to the right or below.
      auto* cell = new GlyphCell(this);
      // Cell c spans x from 16 + 9c for 10 pixels. Cell 0 covers 16 to 25 and cell 1 covers 25 to
      // 34, so pixel 25 is shared.
      cell->setGeometry(kGridLeft + kCellStep * c, kGridTop + kCellStep * r, kCellSize, kCellSize);
      connect(cell, &GlyphCell::MouseDown, this, &TfmGlyphwright::ShapeMouseDown);
      // A child added to a widget that is already visible stays hidden until shown.
      cell->show();
      column.push_back(cell);
    }
  }
}

CellGrid TfmGlyphwright::ReadCells() const {
  const int columns = static_cast<int>(Cells.size());
  // The row count comes from the first column; BuildGrid gives every column the same length. No
  // cells gives a 0 by 0 grid.
  CellGrid grid(columns, columns == 0 ? 0 : static_cast<int>(Cells[0].size()));
  for (int c = 0; c < grid.Columns(); ++c) {
    for (int r = 0; r < grid.Rows(); ++r) {
      grid.SetColour(c, r, Cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]->BrushColor());
    }
  }
  return grid;
}

// Indexes Cells by the grid's size, so the grid must be no larger than Cells, as one from
// ReadCells is.
void TfmGlyphwright::WriteCells(const CellGrid& grid) {
  for (int c = 0; c < grid.Columns(); ++c) {
    for (int r = 0; r < grid.Rows(); ++r) {
      Cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]->SetBrushColor(grid.Colour(c, r));
    }
  }
}

std::string TfmGlyphwright::MemoText() const {
  QString text = Memo->toPlainText();
  text.replace('\n', kLineBreak);
  // Characters outside Latin-1 become '?' in toLatin1.
  return text.toLatin1().toStdString();
}

void TfmGlyphwright::sbToCClick(QObject*) {
  Memo->setPlainText(QString::fromLatin1(ExportGlyphText(ReadCells(), SelectedSize())));
}

void TfmGlyphwright::sbFromCClick(QObject*) {
  CellGrid grid = ReadCells();
  // The import starts from the current cells and changes the grid in place.
  const ImportOutcome outcome = ImportGlyphText(MemoText(), SelectedSize(), grid);
  // The grid is written back whatever the outcome, so any cells the import changed before failing
  // are still shown.
  WriteCells(grid);
  const QString message = QString::fromLatin1(outcome.message);
  switch (outcome.result) {
    case ImportResult::Imported: break;
    case ImportResult::IncorrectInput: presenter_.ShowPlainMessage(message); break;
    // Only conversion errors use the error form; WithFullStop adjusts the message's ending for it.
    case ImportResult::ConversionError: presenter_.ShowErrorMessage(formkit::WithFullStop(message)); break;
  }
}

}  // namespace glyphwright

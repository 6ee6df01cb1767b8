/*
 * Tests the TfmGlyphwright form directly through its public members Cells, rb8x5, rb16x8, Memo,
 * sbFromC and sbToC, with cell geometry written out as numbers instead of read from a layout. Each
 * test gets a fresh form in init around the shared recording presenter, whose plain and error
 * lists show which message boxes appeared. Grid reads Cells, indexed by column then row, into a
 * Drawing of '#', '.' and '?' rows, and Draw presses each '#' cell through the form's window.
 * Several tests check behaviours in sequence, so later steps build on the state that earlier steps
 * left.
 */
#include <QTest>

#include "MainForm.h"
#include "glyph_test_support.h"
#include "guarded_application.h"
#include "recording_presenter.h"

using glyphwright::TfmGlyphwright;
using Drawing = glyphwright::testing::Drawing;

namespace {

// Passed to RunWindowTests in main; init dereferences it, so it must point at a presenter before
// the first test.
formkit::testing::RecordingPresenter* gPresenter = nullptr;

// Cells are 10x10 at a 9-pixel pitch from (16, 42), so neighbours share a one-pixel line, and the
// +5 lands inside one cell only: cell (2, 3) gives (39, 74).
QPoint CellCentre(int column, int row) { return {16 + 9 * column + 5, 42 + 9 * row + 5}; }

}  // namespace

class MainFormTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TfmGlyphwright> form_;

  // Cells is indexed [column][row]. An empty Cells gives an empty drawing instead of reading
  // Cells[0].
  Drawing Grid() const {
    const std::size_t columns = form_->Cells.size();
    const std::size_t rows = columns == 0 ? 0 : form_->Cells[0].size();
    Drawing drawing(rows, std::string(columns, '.'));
    for (std::size_t c = 0; c < columns; ++c) {
      for (std::size_t r = 0; r < rows; ++r) {
        const std::uint32_t colour = form_->Cells[c][r]->BrushColor();
        if (colour == glyphwright::kBlack) drawing[r][c] = '#';
        else if (colour != glyphwright::kWhite) drawing[r][c] = '?';
      }
    }
    return drawing;
  }

  // Presses each '#' once; since a press toggles, this reproduces the drawing only on cells that
  // start white.
  void Draw(const Drawing& drawing) {
    for (std::size_t r = 0; r < drawing.size(); ++r) {
      for (std::size_t c = 0; c < drawing[r].size(); ++c) {
        if (drawing[r][c] == '#') Press(static_cast<int>(c), static_cast<int>(r));
      }
    }
  }

  void Press(int column, int row, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(form_->windowHandle(), button, {}, CellCentre(column, row));
  }

 private slots:
  // Clears messages from earlier tests, and waits for exposure so that clicks on the window handle
  // are delivered.
  void init() {
    gPresenter->Clear();
    form_ = std::make_unique<TfmGlyphwright>(*gPresenter);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }
  void cleanup() { form_.reset(); }

  void startsWith40WhiteCellsAt8x5AndAnEmptyTextBox() {
    QCOMPARE(form_->windowTitle(), QString("fmGlyphwright"));
    QVERIFY(form_->rb8x5->isChecked());
    QVERIFY(!form_->rb16x8->isChecked());
    QCOMPARE(form_->Memo->toPlainText(), QString());
    QCOMPARE(Grid(), Drawing(8, "....."));
    for (std::size_t c = 0; c < 5; ++c) {
      for (std::size_t r = 0; r < 8; ++r) {
        // Cell (c, r) starts at (16 + 9c, 42 + 9r) and is 10 pixels wide, so it overlaps its right
        // and lower neighbours by one pixel; cell (1, 0) is QRect(25, 42, 10, 10).
        const int left = 16 + 9 * static_cast<int>(c), top = 42 + 9 * static_cast<int>(r);
        QCOMPARE(form_->Cells[c][r]->geometry(), QRect(left, top, 10, 10));
        QCOMPARE(form_->Cells[c][r]->parentWidget(), form_.get());
      }
    }
  }

  // Each pair of presses returns the cell to white, so every button starts from the same state;
  // the final click checks that modifiers do not stop a toggle.
  void everyPressOfAnyButtonTogglesOnce() {
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
      Press(2, 3, button);
      QVERIFY(form_->Cells[2][3]->BrushColor() == glyphwright::kBlack);
      Press(2, 3, button);
      QVERIFY(form_->Cells[2][3]->BrushColor() == glyphwright::kWhite);
    }
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, CellCentre(1, 1));
    QVERIFY(form_->Cells[1][1]->BrushColor() == glyphwright::kBlack);
  }

  // A double click on a white cell leaves it white; after one more press the cell is black, and
  // the double click leaves it black again.
  void aDoubleClickTogglesTwice() {
    QTest::mouseDClick(form_->windowHandle(), Qt::LeftButton, {}, CellCentre(4, 7));
    QCOMPARE(Grid(), Drawing(8, "....."));
    Press(4, 7);
    QTest::mouseDClick(form_->windowHandle(), Qt::LeftButton, {}, CellCentre(4, 7));
    QCOMPARE(Grid()[7], std::string("....#"));
  }

  void movingWithAButtonHeldTogglesNothingMore() {
    QTest::mousePress(form_->windowHandle(), Qt::LeftButton, {}, CellCentre(0, 0));
    for (int c = 1; c < 5; ++c) QTest::mouseMove(form_->windowHandle(), CellCentre(c, c));
    QTest::mouseRelease(form_->windowHandle(), Qt::LeftButton, {}, CellCentre(4, 4));
    QCOMPARE(Grid(), (Drawing{"#....", ".....", ".....", ".....", ".....", ".....", ".....", "....."}));
  }

  // (25, 47) is column 0's right edge and column 1's left, and toggles column 1. (48, 69) is row
  // 2's bottom and row 3's top, and toggles row 3. (34, 87) is the corner shared by columns 1 and
  // 2 and rows 4 and 5, and toggles (2, 5).
  void aPressOnASharedLineGoesToTheCellRightOrBelow() {
    const QPoint lineBetweenColumns0And1(16 + 9, 42 + 5);
    const QPoint lineBetweenRows2And3(16 + 9 * 3 + 5, 42 + 9 * 3);
    const QPoint cornerOf4Cells(16 + 9 * 2, 42 + 9 * 5);
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, lineBetweenColumns0And1);
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, lineBetweenRows2And3);
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, cornerOf4Cells);
    QCOMPARE(Grid(), (Drawing{".#...", ".....", ".....", "...#.", ".....", "..#..", ".....", "....."}));
  }

  void switchingSizeBuildsANewWhiteGridAndKeepsTheText() {
    Draw(Drawing(8, "#####"));
    form_->Memo->setPlainText("kept");
    QTest::mouseClick(form_->rb16x8, Qt::LeftButton);
    QVERIFY(form_->rb16x8->isChecked());
    QVERIFY(!form_->rb8x5->isChecked());
    QCOMPARE(Grid(), Drawing(16, "........"));
    QCOMPARE(form_->Memo->toPlainText(), QString("kept"));
    // In the 16x8 grid, cell (7, 15) spans x 79 to 88 and y 177 to 186, so these are the grid's
    // far edges.
    QCOMPARE(form_->Cells[7][15]->geometry().bottom(), 186);
    QCOMPARE(form_->Cells[7][15]->geometry().right(), 88);
    // Every cell of the new grid must stay clear of every control.
    for (QWidget* other : {static_cast<QWidget*>(form_->rb8x5), static_cast<QWidget*>(form_->rb16x8),
                           static_cast<QWidget*>(form_->sbFromC), static_cast<QWidget*>(form_->sbToC),
                           static_cast<QWidget*>(form_->Memo)}) {
      for (const auto& column : form_->Cells) {
        for (const auto* cell : column) QVERIFY(!cell->geometry().intersects(other->geometry()));
      }
    }
    // After the large grid is filled black, going back to 8x5 must give a white grid and exactly
    // 40 GlyphCell children, so the 128 large cells are no longer children.
    Draw(Drawing(16, "########"));
    QTest::mouseClick(form_->rb8x5, Qt::LeftButton);
    QCOMPARE(Grid(), Drawing(8, "....."));
    QCOMPARE(form_->findChildren<glyphwright::GlyphCell*>().size(), 40);
  }

  void clickingTheCheckedSizeChangesNothing() {
    Press(0, 0);
    QTest::mouseClick(form_->rb8x5, Qt::LeftButton);
    QVERIFY(form_->rb8x5->isChecked());
    QCOMPARE(Grid()[0], std::string("#...."));
  }

  void exportReplacesTheTextBox() {
    Draw(glyphwright::testing::kExample8x5);
    form_->Memo->setPlainText("typed before");
    QTest::mouseClick(form_->sbToC, Qt::LeftButton);
    QCOMPARE(form_->Memo->toPlainText().toStdString(), glyphwright::testing::kExample8x5Text);
    // The switch builds a new white grid, so the 16x8 export that follows is all zeros.
    QTest::mouseClick(form_->rb16x8, Qt::LeftButton);
    QTest::mouseClick(form_->sbToC, Qt::LeftButton);
    QCOMPARE(form_->Memo->toPlainText(),
             QString("{ {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00}, "
                     "{0x00, 0x00}, {0x00, 0x00} } "));
    QVERIFY(gPresenter->plain.isEmpty());
  }

  void importReadsTheTextBoxIntoTheGrid() {
    QTest::mouseClick(form_->rb16x8, Qt::LeftButton);
    form_->Memo->setPlainText(QString::fromStdString(glyphwright::testing::kExample16x8Text));
    QTest::mouseClick(form_->sbFromC, Qt::LeftButton);
    QCOMPARE(Grid(), glyphwright::testing::kExample16x8);
    QVERIFY(gPresenter->plain.isEmpty());
    QVERIFY(gPresenter->errors.isEmpty());
    QCOMPARE(form_->Memo->toPlainText().toStdString(), glyphwright::testing::kExample16x8Text);
  }

  // The cases run in sequence on one form. Clear between them keeps each check to its own
  // messages, but the grid is not reset, so the later grid check includes cells an earlier case
  // left set.
  void importFailuresShowTheirBoxesAndKeepWhatWasSet() {
    form_->Memo->setPlainText("{ 0x01,\n 0x18 }");
    QTest::mouseClick(form_->sbFromC, Qt::LeftButton);
    QCOMPARE(gPresenter->plain, QStringList{"Incorrect input string"});
    QCOMPARE(Grid()[0], std::string("#...."));
    QCOMPARE(form_->Memo->toPlainText(), QString("{ 0x01,\n 0x18 }"));

    gPresenter->Clear();
    form_->Memo->setPlainText("{ 0x01, 0x\n18 }");
    QTest::mouseClick(form_->sbFromC, Qt::LeftButton);
    QVERIFY(gPresenter->plain.isEmpty());
    QCOMPARE(gPresenter->errors, QStringList{"'$\r' is not a valid integer value."});

    gPresenter->Clear();
    form_->Memo->setPlainText("{ 0x1G");
    QTest::mouseClick(form_->sbFromC, Qt::LeftButton);
    QCOMPARE(gPresenter->errors, QStringList{"'$G' is not a valid integer value."});
    QCOMPARE(Grid(), (Drawing{"#....", ".....", ".....", ".....", "#....", ".....", ".....", "....."}));

    gPresenter->Clear();
    // An empty text box raises the same plain message as a malformed list.
    form_->Memo->clear();
    QTest::mouseClick(form_->sbFromC, Qt::LeftButton);
    QCOMPARE(gPresenter->plain, QStringList{"Incorrect input string"});
  }

  void textBoxWrapsHasNoScrollBarsAndTabMovesOn() {
    QCOMPARE(form_->Memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(form_->Memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(form_->Memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // tabChangesFocus makes Tab leave the box instead of inserting a tab character.
    QVERIFY(form_->Memo->tabChangesFocus());
    QVERIFY(!form_->Memo->isReadOnly());
  }

  void geometryIsAsStored() {
    // A maximum size equal to the size keeps the form from growing. Memo spans x 176 to 512,
    // inside the 518-pixel width, and sbFromC shows a picture with no caption.
    QCOMPARE(form_->size(), QSize(518, 200));
    QCOMPARE(form_->maximumSize(), QSize(518, 200));
    QCOMPARE(form_->pos(), QPoint(192, 114));
    QCOMPARE(form_->sbFromC->geometry(), QRect(144, 24, 23, 22));
    QCOMPARE(form_->sbToC->geometry(), QRect(144, 48, 23, 22));
    QCOMPARE(form_->rb8x5->geometry(), QRect(16, 8, 113, 17));
    QCOMPARE(form_->rb16x8->geometry(), QRect(16, 24, 113, 17));
    QCOMPARE(form_->Memo->geometry(), QRect(176, 8, 337, 185));
    QCOMPARE(form_->sbFromC->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form_->sbToC->focusPolicy(), Qt::NoFocus);
    QVERIFY(form_->sbFromC->text().isEmpty());
  }

  // Pixel (61, 114) is the bottom-right of cell (4, 7), at 16 + 36 + 9 and 42 + 63 + 9; (29, 46)
  // lies inside cell (1, 0), the cell that was pressed.
  void cellsAreDrawnAsALatticeOfBlackLines() {
    Press(1, 0);
    const QImage window = form_->grab().toImage();
    QCOMPARE(window.pixel(16, 42), qRgb(0, 0, 0));      // border of cell (0, 0)
    QCOMPARE(window.pixel(25, 50), qRgb(0, 0, 0));      // line shared by columns 0 and 1
    QCOMPARE(window.pixel(20, 46), qRgb(255, 255, 255));  // inside a white cell
    QCOMPARE(window.pixel(29, 46), qRgb(0, 0, 0));      // inside the black cell
    QCOMPARE(window.pixel(61, 114), qRgb(0, 0, 0));     // the grid's last pixel
  }

  // Reads the 16x16 normal pictures of both speed buttons to check the arrow tip, red shaft, black
  // outline and transparent background pixels.
  void buttonPicturesAreTheDrawnArrows() {
    const QImage fromC = form_->sbFromC->Glyph().normal.toImage();
    const QImage toC = form_->sbToC->Glyph().normal.toImage();
    QCOMPARE(fromC.size(), QSize(16, 16));
    QCOMPARE(fromC.pixel(0, 8), qRgb(0, 0, 0));      // tip
    QCOMPARE(fromC.pixel(5, 8), qRgb(255, 0, 0));
    QCOMPARE(fromC.pixel(12, 8), qRgb(255, 0, 0));   // shaft
    QCOMPARE(fromC.pixel(12, 7), qRgb(0, 0, 0));     // its outline
    QCOMPARE(fromC.pixel(15, 8), qRgb(0, 0, 0));     // closed
    QCOMPARE(qAlpha(fromC.pixel(0, 0)), 0);          // olive is transparent
    QCOMPARE(toC.pixel(15, 7), qRgb(0, 0, 0));
    QCOMPARE(toC.pixel(3, 7), qRgb(255, 0, 0));
  }
};

// Runs the test object under the support harness, which receives the shared presenter pointer.
int main(int argc, char** argv) {
  return formkit::testing::RunWindowTests<MainFormTest>(argc, argv, gPresenter);
}

#include "main_form_test.moc"

/*
 * Drives a GlyphWindow through simulated mouse, keyboard and button input, then checks its grid,
 * size radios, text box and stored layout. Each test gets a fresh window, built in init around the
 * shared recording presenter. The presenter's plain and error lists show which message boxes the
 * window raised. Grid turns the cells' fill colours into a Drawing of '#', '.' and '?' rows, so a
 * whole grid compares in one QCOMPARE, and Draw does the reverse by pressing cells. Each
 * data-driven test pairs a _data slot that adds named rows with a test slot that fetches them by
 * column name.
 */
#include "glyph_window.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "glyph_cell.h"
#include "glyph_layout.h"
#include "glyph_test_support.h"
#include "guarded_application.h"
#include "recording_presenter.h"
#include "speed_button.h"
#include "window_test_support.h"

using glyphwright::GlyphWindow;
using glyphwright::kGlyphWindowLayout;
using windowparts::SpeedButton;
using windowparts::StoredControl;
using Drawing = glyphwright::testing::Drawing;

// Registers these types with Qt's meta-type system, which QTest::addColumn and QFETCH need in
// order to carry them as test data.
Q_DECLARE_METATYPE(const StoredControl*)
Q_DECLARE_METATYPE(Drawing)

namespace {

// Shared by every test. main passes it to RunWindowTests, and init dereferences it, so it must
// point at a presenter before the first test runs.
windowparts::testing::RecordingPresenter* gPresenter = nullptr;

// Centre of a cell's rectangle in window coordinates. It is taken from the layout rather than
// hard-coded, so clicks follow the layout's geometry.
QPoint CellCentre(int column, int row) { return kGlyphWindowLayout.cellRect(column, row).center(); }

}  // namespace

class GlyphWindowTest : public QObject {
  Q_OBJECT

 private:
  // Recreated in init and destroyed in cleanup, so no grid state, text or focus carries from one
  // test to the next.
  std::unique_ptr<GlyphWindow> window_;

  // Looks up the live widget that the window built for a stored control description, typed as the
  // control the caller expects.
  template <typename Control>
  Control* Find(const StoredControl& stored) const {
    return windowparts::testing::FindStored<Control>(*window_, stored);
  }
  QRadioButton* Size8x5Radio() const { return Find<QRadioButton>(kGlyphWindowLayout.size8x5Radio); }
  QRadioButton* Size16x8Radio() const { return Find<QRadioButton>(kGlyphWindowLayout.size16x8Radio); }
  QPlainTextEdit* TextBox() const { return Find<QPlainTextEdit>(kGlyphWindowLayout.textBox); }
  SpeedButton* ImportButton() const { return Find<SpeedButton>(kGlyphWindowLayout.importButton); }
  SpeedButton* ExportButton() const { return Find<SpeedButton>(kGlyphWindowLayout.exportButton); }
  // Reads the fill colour of the cell at column, row; the cell must exist in the current grid
  // size.
  std::uint32_t Colour(int column, int row) const { return window_->cell(column, row)->fillColour(); }

  // Renders the grid as one string per row, indexed [row][column]: '#' for black, '.' for white
  // and '?' for any other colour, so a stray colour fails a comparison visibly instead of passing
  // as white. The size comes from the window, so the 8x5 grid gives 8 strings of 5 characters.
  Drawing Grid() const {
    const auto columns = static_cast<std::size_t>(window_->columnCount());
    const auto rows = static_cast<std::size_t>(window_->rowCount());
    Drawing drawing(rows, std::string(columns, '.'));
    for (std::size_t c = 0; c < columns; ++c) {
      for (std::size_t r = 0; r < rows; ++r) {
        const std::uint32_t colour = Colour(static_cast<int>(c), static_cast<int>(r));
        if (colour == columnbyte::kBlack) {
          drawing[r][c] = '#';
        } else if (colour != columnbyte::kWhite) {
          drawing[r][c] = '?';
        }
      }
    }
    return drawing;
  }

  // Presses each '#' cell once. Because a press toggles, the result matches the drawing only if
  // those cells start white; '.' and any other character are left alone.
  void Draw(const Drawing& drawing) {
    for (std::size_t r = 0; r < drawing.size(); ++r) {
      for (std::size_t c = 0; c < drawing[r].size(); ++c) {
        if (drawing[r][c] == '#') Press(static_cast<int>(c), static_cast<int>(r));
      }
    }
  }

  // Clicks through the window handle at the cell's centre, so the window's own hit-testing decides
  // which cell is hit, as it would for a real pointer.
  void Press(int column, int row, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(window_->windowHandle(), button, {}, CellCentre(column, row));
  }

  // Sets the text box directly rather than typing, so no key handling is involved, then clicks
  // Import.
  void Import(const QString& text) {
    TextBox()->setPlainText(text);
    QTest::mouseClick(ImportButton(), Qt::LeftButton);
  }

 private slots:
  // Clears messages recorded by earlier tests, then waits until the window is exposed, since mouse
  // events sent to its handle before that may not be delivered.
  void init() {
    gPresenter->Clear();
    window_ = std::make_unique<GlyphWindow>(*gPresenter);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() { window_.reset(); }

  // 8 rows of "....." is the 5-column, 8-row grid: 40 cells, each at its layout rectangle and
  // parented directly to the window.
  void startsWith40WhiteCellsAt8x5AndAnEmptyTextBox() {
    QCOMPARE(window_->windowTitle(), QString("fmGlyphwright"));
    QVERIFY(Size8x5Radio()->isChecked());
    QVERIFY(!Size16x8Radio()->isChecked());
    QCOMPARE(TextBox()->toPlainText(), QString());
    QCOMPARE(Grid(), Drawing(8, "....."));
    for (int c = 0; c < 5; ++c) {
      for (int r = 0; r < 8; ++r) {
        QCOMPARE(window_->cell(c, r)->geometry(), kGlyphWindowLayout.cellRect(c, r));
        QCOMPARE(window_->cell(c, r)->parentWidget(), window_.get());
      }
    }
  }

  // The last row adds shift and control to show that modifiers do not change a press into anything
  // but a toggle.
  void everyPressOfAnyButtonTogglesOnce_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers();
    QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers();
    QTest::newRow("middle") << Qt::MiddleButton << Qt::KeyboardModifiers();
    QTest::newRow("left with shift and control")
        << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier);
  }
  void everyPressOfAnyButtonTogglesOnce() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QTest::mouseClick(window_->windowHandle(), button, modifiers, CellCentre(2, 3));
    QCOMPARE(Colour(2, 3), columnbyte::kBlack);
    QTest::mouseClick(window_->windowHandle(), button, modifiers, CellCentre(2, 3));
    QCOMPARE(Colour(2, 3), columnbyte::kWhite);
  }

  // A double click on a white cell leaves it white, so it toggled twice; after one extra press the
  // cell is black and the double click leaves it black.
  void aDoubleClickTogglesTwice() {
    QTest::mouseDClick(window_->windowHandle(), Qt::LeftButton, {}, CellCentre(4, 7));
    QCOMPARE(Grid(), Drawing(8, "....."));
    Press(4, 7);
    QTest::mouseDClick(window_->windowHandle(), Qt::LeftButton, {}, CellCentre(4, 7));
    QCOMPARE(Grid()[7], std::string("....#"));
  }

  // The drag passes over the diagonal cells (1, 1) to (4, 4) with the button held, yet only the
  // pressed cell (0, 0) may turn black.
  void movingWithAButtonHeldTogglesNothingMore() {
    QTest::mousePress(window_->windowHandle(), Qt::LeftButton, {}, CellCentre(0, 0));
    for (int c = 1; c < 5; ++c) QTest::mouseMove(window_->windowHandle(), CellCentre(c, c));
    QTest::mouseRelease(window_->windowHandle(), Qt::LeftButton, {}, CellCentre(4, 4));
    QCOMPARE(Grid(), (Drawing{"#....", ".....", ".....", ".....", ".....", ".....", ".....", "....."}));
  }

  // Adjacent cells share their border line, so such a point lies in two or four cells. Each row
  // gives one such point and the single cell expected to toggle, which is the one to the right,
  // below, or both.
  void aPressOnASharedLineGoesToTheCellRightOrBelow_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<Drawing>("toggled");
    const QRect first = kGlyphWindowLayout.cellRect(0, 0);
    const Drawing white(8, ".....");
    Drawing right = white;
    right[0] = ".#...";
    Drawing below = white;
    below[3] = "...#.";
    Drawing lowerRight = white;
    lowerRight[5] = "..#..";
    QTest::newRow("line between columns 0 and 1") << QPoint(first.right(), first.center().y()) << right;
    // The y is 18 pixels below the first cell's bottom edge; the expected toggle in row 3, column
    // 3 shows this point is the line rows 2 and 3 share.
    QTest::newRow("line between rows 2 and 3") << QPoint(CellCentre(3, 2).x(), first.bottom() + 18) << below;
    // The top-left corner of cell (2, 5) also touches cells (1, 4), (2, 4) and (1, 5), but only
    // (2, 5) should toggle.
    QTest::newRow("corner of four cells") << kGlyphWindowLayout.cellRect(2, 5).topLeft() << lowerRight;
  }
  void aPressOnASharedLineGoesToTheCellRightOrBelow() {
    QFETCH(QPoint, at);
    QFETCH(Drawing, toggled);
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, at);
    QCOMPARE(Grid(), toggled);
  }

  // cells is the GlyphCell child count after the switch, 16 x 8 = 128 or 8 x 5 = 40, so the old
  // grid's cells must no longer be children of the window.
  void switchingSizeBuildsANewWhiteGridAndKeepsTheText_data() {
    QTest::addColumn<bool>("to16x8");
    QTest::addColumn<Drawing>("drawn");
    QTest::addColumn<Drawing>("after");
    QTest::addColumn<int>("cells");
    QTest::newRow("8x5 to 16x8") << true << Drawing(8, "#####") << Drawing(16, "........") << 128;
    QTest::newRow("16x8 back to 8x5") << false << Drawing(16, "########") << Drawing(8, ".....") << 40;
  }
  void switchingSizeBuildsANewWhiteGridAndKeepsTheText() {
    QFETCH(bool, to16x8);
    QFETCH(Drawing, drawn);
    QFETCH(Drawing, after);
    QFETCH(int, cells);
    // The return row has to start from 16x8, so it switches there first and fills every cell black
    // before switching back.
    if (!to16x8) QTest::mouseClick(Size16x8Radio(), Qt::LeftButton);
    Draw(drawn);
    TextBox()->setPlainText("kept");
    QTest::mouseClick(to16x8 ? Size16x8Radio() : Size8x5Radio(), Qt::LeftButton);
    QCOMPARE(Size16x8Radio()->isChecked(), to16x8);
    QCOMPARE(Size8x5Radio()->isChecked(), !to16x8);
    QCOMPARE(Grid(), after);
    QCOMPARE(TextBox()->toPlainText(), QString("kept"));
    QCOMPARE(window_->findChildren<glyphwright::GlyphCell*>().size(), cells);
  }

  // Cell (7, 15) is the last cell of the 16x8 grid; its bottom and right edges are checked at
  // fixed pixels, then every cell is checked against every control's rectangle.
  void theLargeGridEndsInsideTheWindowAndCoversNoControl() {
    QTest::mouseClick(Size16x8Radio(), Qt::LeftButton);
    QCOMPARE(window_->cell(7, 15)->geometry().bottom(), 186);
    QCOMPARE(window_->cell(7, 15)->geometry().right(), 88);
    const GlyphWindowLayoutControls controls = {&kGlyphWindowLayout.size8x5Radio, &kGlyphWindowLayout.size16x8Radio,
                                                &kGlyphWindowLayout.importButton, &kGlyphWindowLayout.exportButton,
                                                &kGlyphWindowLayout.textBox};
    for (const StoredControl* stored : controls) {
      const QRect other = Find<QWidget>(*stored)->geometry();
      for (int c = 0; c < window_->columnCount(); ++c) {
        for (int r = 0; r < window_->rowCount(); ++r) QVERIFY(!window_->cell(c, r)->geometry().intersects(other));
      }
    }
  }

  // Clicking the radio that is already checked must not rebuild the grid, so the cell pressed
  // beforehand stays black.
  void clickingTheCheckedSizeChangesNothing() {
    Press(0, 0);
    QTest::mouseClick(Size8x5Radio(), Qt::LeftButton);
    QVERIFY(Size8x5Radio()->isChecked());
    QCOMPARE(Grid()[0], std::string("#...."));
  }

  // The 16x8 row draws nothing, so its expected text is all zeros: eight brace pairs of two bytes
  // each. The trailing space belongs to the expected text in both rows.
  void exportReplacesTheTextBox_data() {
    QTest::addColumn<bool>("size16x8");
    QTest::addColumn<Drawing>("drawn");
    QTest::addColumn<QString>("text");
    QTest::newRow("8x5 example") << false << glyphwright::testing::kExample8x5
                                 << QString::fromStdString(glyphwright::testing::kExample8x5Text);
    QTest::newRow("16x8 white") << true << Drawing{}
                                << "{ {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00}, "
                                   "{0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00} } ";
  }
  // Export overwrites whatever was typed and must raise no plain message box.
  void exportReplacesTheTextBox() {
    QFETCH(bool, size16x8);
    QFETCH(Drawing, drawn);
    QFETCH(QString, text);
    if (size16x8) QTest::mouseClick(Size16x8Radio(), Qt::LeftButton);
    Draw(drawn);
    TextBox()->setPlainText("typed before");
    QTest::mouseClick(ExportButton(), Qt::LeftButton);
    QCOMPARE(TextBox()->toPlainText(), text);
    QVERIFY(gPresenter->plain.isEmpty());
  }

  // The pixels of the glyph text come from the cells' colours: only black
  // is black, and a colour near it counts as white.
  void onlyABlackCellExportsAsBlack() {
    // Colours are set directly, bypassing clicks, so cells can hold colours a press never
    // produces.
    window_->cell(0, 0)->setFillColour(0x000001);
    window_->cell(0, 1)->setFillColour(0x123456);
    window_->cell(0, 2)->setFillColour(columnbyte::kBlack);
    QTest::mouseClick(ExportButton(), Qt::LeftButton);
    // Only the exact black cell at row 2 of column 0 shows in the first byte, 0x04; the near-black
    // and other colours above it contribute nothing.
    QCOMPARE(TextBox()->toPlainText(), QString("{ 0x04, 0x00, 0x00, 0x00, 0x00 } "));
  }

  // A successful import also leaves the text box unchanged and raises no message.
  void importReadsTheTextBoxIntoTheGrid() {
    QTest::mouseClick(Size16x8Radio(), Qt::LeftButton);
    Import(QString::fromStdString(glyphwright::testing::kExample16x8Text));
    QCOMPARE(Grid(), glyphwright::testing::kExample16x8);
    QVERIFY(gPresenter->plain.isEmpty());
    QVERIFY(gPresenter->errors.isEmpty());
    QCOMPARE(TextBox()->toPlainText().toStdString(), glyphwright::testing::kExample16x8Text);
  }

  // Each row gives the text, the messages expected in the plain and error boxes, and the grid
  // afterwards; messages are compared verbatim. firstCell and fifthCell show that cells set before
  // the failure stay set rather than being rolled back.
  void importFailuresShowTheirBoxesAndKeepWhatWasSet_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("plain");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<Drawing>("grid");
    const Drawing white(8, ".....");
    Drawing firstCell = white;
    firstCell[0] = "#....";
    Drawing fifthCell = white;
    fifthCell[4] = "#....";
    QTest::newRow("line break inside the list")
        << "{ 0x01,\n 0x18 }" << QStringList{"Incorrect input string"} << QStringList() << firstCell;
    QTest::newRow("line break inside a number")
        << "{ 0x01, 0x\n18 }" << QStringList() << QStringList{"'$\r' is not a valid integer value."} << firstCell;
    QTest::newRow("no digit") << "{ 0x1G" << QStringList() << QStringList{"'$G' is not a valid integer value."}
                              << fifthCell;
    // Empty text raises the same plain box as a malformed list and leaves the grid white.
    QTest::newRow("empty") << "" << QStringList{"Incorrect input string"} << QStringList() << white;
  }
  void importFailuresShowTheirBoxesAndKeepWhatWasSet() {
    QFETCH(QString, text);
    QFETCH(QStringList, plain);
    QFETCH(QStringList, errors);
    QFETCH(Drawing, grid);
    Import(text);
    QCOMPARE(gPresenter->plain, plain);
    QCOMPARE(gPresenter->errors, errors);
    QCOMPARE(Grid(), grid);
    // The text box must still hold the failing text after the error.
    QCOMPARE(TextBox()->toPlainText(), text);
  }

  // Tab must move focus rather than insert a tab character: the text stays as set and focus lands
  // on the 8x5 radio. The speed buttons take no focus, as controlsStandWhereTheLayoutPlacesThem
  // checks.
  void textBoxWrapsHasNoScrollBarsAndTabMovesOn() {
    QCOMPARE(TextBox()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(TextBox()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(TextBox()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(!TextBox()->isReadOnly());
    TextBox()->setPlainText("{ 0x01 }");
    TextBox()->setFocus();
    QTest::keyClick(TextBox(), Qt::Key_Tab);
    QCOMPARE(TextBox()->toPlainText(), QString("{ 0x01 }"));
    QVERIFY(!TextBox()->hasFocus());
    QCOMPARE(QApplication::focusWidget(), Size8x5Radio());
  }

  // A maximum size equal to the stored client size keeps the window from being enlarged.
  void windowIsPlacedAsStored() {
    const windowparts::StoredWindow& stored = kGlyphWindowLayout.window;
    QCOMPARE(window_->objectName(), QString(stored.objectName));
    QCOMPARE(window_->size(), stored.clientSize);
    QCOMPARE(window_->maximumSize(), stored.clientSize);
    QCOMPARE(window_->pos(), stored.topLeft);
  }

  // One row per control, named after the control's object name, so a failure names the misplaced
  // control.
  void controlsStandWhereTheLayoutPlacesThem_data() {
    QTest::addColumn<const StoredControl*>("stored");
    for (const StoredControl* control : GlyphWindowLayoutControls{
             &kGlyphWindowLayout.importButton, &kGlyphWindowLayout.exportButton, &kGlyphWindowLayout.size8x5Radio,
             &kGlyphWindowLayout.size16x8Radio, &kGlyphWindowLayout.textBox}) {
      QTest::newRow(control->objectName) << control;
    }
  }
  void controlsStandWhereTheLayoutPlacesThem() {
    QFETCH(const StoredControl*, stored);
    QWidget* control = Find<QWidget>(*stored);
    QCOMPARE(control->geometry(), stored->geometry);
    // Buttons must also show their stored caption, and speed buttons must not take focus.
    if (auto* button = qobject_cast<QAbstractButton*>(control)) QCOMPARE(button->text(), QString(stored->text));
    if (auto* speedButton = qobject_cast<SpeedButton*>(control)) QCOMPARE(speedButton->focusPolicy(), Qt::NoFocus);
  }

  // One row per installed form font family, added by the support helper under the column "family".
  void textsFitTheirControlsInEveryFormFont_data() { windowparts::testing::AddInstalledFormFontRows(); }
  void textsFitTheirControlsInEveryFormFont() {
    QFETCH(QString, family);
    // TextsThatDoNotFit lists each control text too wide for its control in that family. Joining
    // them with " | " makes a failure print them all, and an empty join means they all fit.
    QCOMPARE(windowparts::testing::TextsThatDoNotFit(*window_, family).join(" | "), QString());
  }

  // Pressing (1, 0) makes one black cell; the grab renders the window to an image, so single
  // pixels of borders, the shared line and cell interiors can be read.
  void cellsAreDrawnAsALatticeOfBlackLines() {
    Press(1, 0);
    const QImage window = window_->grab().toImage();
    QCOMPARE(window.pixel(16, 42), qRgb(0, 0, 0));        // border of cell (0, 0)
    QCOMPARE(window.pixel(25, 50), qRgb(0, 0, 0));        // line shared by columns 0 and 1
    QCOMPARE(window.pixel(20, 46), qRgb(255, 255, 255));  // inside a white cell
    QCOMPARE(window.pixel(29, 46), qRgb(0, 0, 0));        // inside the black cell
    QCOMPARE(window.pixel(61, 114), qRgb(0, 0, 0));       // the grid's last pixel
  }

  // Reads the 16x16 normal pictures of both speed buttons. The import picture has its tip at the
  // left edge, a red shaft outlined in black and a transparent background.
  void buttonPicturesAreTheDrawnArrows() {
    const QImage fromC = ImportButton()->picture().normal.toImage();
    const QImage toC = ExportButton()->picture().normal.toImage();
    QCOMPARE(fromC.size(), QSize(16, 16));
    QCOMPARE(fromC.pixel(0, 8), qRgb(0, 0, 0));  // tip
    QCOMPARE(fromC.pixel(5, 8), qRgb(255, 0, 0));
    QCOMPARE(fromC.pixel(12, 8), qRgb(255, 0, 0));  // shaft
    QCOMPARE(fromC.pixel(12, 7), qRgb(0, 0, 0));    // its outline
    QCOMPARE(fromC.pixel(15, 8), qRgb(0, 0, 0));    // closed
    QCOMPARE(qAlpha(fromC.pixel(0, 0)), 0);         // olive is transparent
    QCOMPARE(toC.pixel(15, 7), qRgb(0, 0, 0));
    QCOMPARE(toC.pixel(3, 7), qRgb(255, 0, 0));
  }

 private:
  using GlyphWindowLayoutControls = std::initializer_list<const StoredControl*>;
};

// Runs the test object under the support harness, which also receives the shared presenter
// pointer.
int main(int argc, char** argv) {
  return windowparts::testing::RunWindowTests<GlyphWindowTest>(argc, argv, gPresenter);
}

#include "glyph_window_test.moc"

/*
 * Drives a FontWindow through clicks, keys, its actions and its undo stack, then checks both its
 * state and the sheet text it saves, byte for byte, against expected text. Before each test, init
 * writes a two-glyph sheet into a fresh temporary folder, builds a window around a scripted
 * AnsweringQuestions and opens the sheet; cleanup destroys the window. The scripted questions take
 * the place of the window's dialogs and record what they were asked, while error messages go to
 * the shared RecordingPresenter that init clears. Data-driven tests pair a `_data` slot that fills
 * rows with a slot that fetches them, and several tests also cover export, the text preview and
 * command-line parsing through their shared functions.
 */
#include "font_window.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include "background_work.h"
#include "bdf_writer.h"
#include "command_line.h"
#include "export_dialog.h"
#include "font_source.h"
#include "gfx_font.h"
#include "glyph_editor.h"
#include "glyph_overview.h"
#include "glyphwright_start.h"
#include "ink_sheet.h"
#include "recording_presenter.h"
#include "stored_settings.h"
#include "text_preview.h"
#include "text_render.h"
#include "u8g2_font.h"

using glyphwright::FontQuestions;
using glyphwright::FontWindow;
using Unsaved = FontQuestions::UnsavedChanges;

// Lets QTest::addColumn<Unsaved> and QFETCH keep the enum in a data row; without it the
// unsaved-changes test does not compile.
Q_DECLARE_METATYPE(Unsaved)

namespace {

// init dereferences this before each test, so it must be set before the first test runs; main
// passes it to RunWindowTests for that.
windowparts::testing::RecordingPresenter* gPresenter = nullptr;

// 'A' and 'B' standing on the baseline, three rows above it, one below.
const QByteArray kTinySheet =
    "font Tiny\n"
    "pixel-size 4\n"
    "ascent 3\n"
    "descent 1\n"
    "\n"
    "'A' advance 4\n"
    ".#.\n"
    "#.#\n"
    "### _\n"
    "\n"
    "'B' advance 4\n"
    "##.\n"
    "###\n"
    "##. _\n";

// The header of the sheet as the window saves it, before its glyphs.
const QByteArray kSavedHeader =
    "font Tiny\n"
    "pixel-size 4\n"
    "ascent 3\n"
    "descent 1\n"
    "line-height 4\n"
    "source tiny.txt\n"
    "\n";

// Begins with the blank line that separates B from A, so tests append it after their expected A
// text; when A is deleted, B follows the header's own blank line at once, and mid(1) drops that
// newline.
const QByteArray kSavedB =
    "\n"
    "'B' advance 4\n"
    "##.\n"
    "###\n"
    "##. _\n";

// Answers as the test says and counts the questions.
class AnsweringQuestions : public FontQuestions {
 public:
  // The default answer is Cancel, so a test that edits and then closes without choosing an answer
  // keeps the window open.
  UnsavedChanges askAboutUnsavedChanges(const QString&) override {
    ++unsavedAsked;
    return unsavedAnswer;
  }
  // Each suggestion is recorded in order, so a test can check what the window offered on each
  // opening as well as what it received.
  std::optional<int> askPixelSize(const QString&, int suggested) override {
    suggestedSizes.append(suggested);
    return pixelSize;
  }
  // Names no file, so any open prompt comes back empty.
  QString askFileToOpen() override { return {}; }
  // Returns savePath, which stays empty unless a test sets it.
  QString askFileToSave(const QString&, const QString&) override { return savePath; }

  UnsavedChanges unsavedAnswer = UnsavedChanges::Cancel;
  int unsavedAsked = 0;
  QString savePath;
  // 10 answers every pixel-size question; the truetype row expects the second suggestion to be 10,
  // the size chosen the first time.
  std::optional<int> pixelSize = 10;
  QList<int> suggestedSizes;
};

// The threads of this process, as Linux lists them.
int ThreadCount() {
  // Each thread is a subdirectory there; the dot entries are left out so that only threads are
  // counted.
  return static_cast<int>(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Non-empty placeholder text for a missing or unreadable file, so a comparison with expected sheet
// text fails and shows a value instead of matching empty output.
QByteArray FileText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

}  // namespace

// Owns one window per test and reaches its parts through accessors and object names such as
// "GlyphSearch", "XOffsetBox" and "DisplayColours".
class FontWindowTest : public QObject {
  Q_OBJECT

 private:
  // Replaced in each init, which deletes the previous folder along with the sheet and fonts
  // written there.
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<FontWindow> window_;
  // Borrowed from the questions object that the window owns; it is valid only while window_ lives.
  AnsweringQuestions* questions_ = nullptr;
  QString sheetPath_;

  // x counts right from the pen and y up from the baseline, the same coordinates the data rows
  // use; clicking the centre of pixelRect keeps the click off the borders between pixels.
  void ClickPixel(int x, int y) {
    glyphwright::GlyphEditor* editor = window_->editor();
    QTest::mouseClick(editor, Qt::LeftButton, {}, editor->pixelRect(x, y).center());
  }
  // The pointer moved over the widget with no button down, the keys held;
  // QTest's own moves carry the keys of its last press.
  static void Hover(QWidget* widget, QPoint point, Qt::KeyboardModifiers keys) {
    // The global position is mapped from the widget so the event is consistent, and sendEvent
    // delivers it at once, so the cursor can be checked on the next line.
    QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::NoButton, keys);
    QApplication::sendEvent(widget, &move);
  }
  // Empty when nothing can be undone, which the rows that expect no step rely on.
  QString UndoText() const { return window_->document().undoStack().undoText(); }
  // Matches the whole text, ampersand included, and returns the first match. The Undo and Redo
  // actions rename themselves after the top step, so finding "&Undo Paint 'A'" shows that the
  // label follows the stack.
  QAction* EditAction(const QString& text) const {
    for (QAction* action : window_->findChildren<QAction*>()) {
      if (action->text() == text) return action;
    }
    return nullptr;
  }

 private slots:
  // Each test starts from the same sheet on disk, so saved text can be compared against
  // kSavedHeader plus the expected glyphs.
  void init() {
    gPresenter->Clear();
    folder_ = std::make_unique<QTemporaryDir>();
    sheetPath_ = folder_->filePath("tiny.txt");
    QFile sheet(sheetPath_);
    QVERIFY(sheet.open(QIODevice::WriteOnly));
    sheet.write(kTinySheet);
    sheet.close();
    // The pointer is taken before the move, because the window then owns the questions and offers
    // no other way to reach them.
    auto questions = std::make_unique<AnsweringQuestions>();
    questions_ = questions.get();
    window_ = std::make_unique<FontWindow>(*gPresenter, std::move(questions));
    window_->show();
    // Clicks and pixelRect positions depend on a laid-out, visible editor, hence the wait before
    // any test runs.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    const bool opened = window_->openFont(sheetPath_);
    // Errors are compared before opened is checked, so a failed open reports the presenter's
    // message rather than a bare false.
    QCOMPARE(gPresenter->errors.join('|'), QString());
    QVERIFY(opened);
  }
  // The folder is kept until the next init replaces it.
  void cleanup() { window_.reset(); }

  void opensASheetWithItsGlyphsAndNoChanges() {
    QCOMPARE(window_->document().font().glyphs.size(), std::size_t{2});
    // "[*]" stays in the title as Qt's place for the modified mark; the mark is shown only while
    // the window is modified.
    QCOMPARE(window_->windowTitle(), QString("tiny.txt[*] - Glyphwright Font Editor"));
    QVERIFY(!window_->isWindowModified());
    QCOMPARE(window_->currentGlyph()->code, std::uint32_t{'A'});
    QCOMPARE(window_->editor()->glyph(), window_->currentGlyph());
  }

  // Worked rows: (1,1) is the gap in the middle row "#.#", which fills to "###". (3,0) lies past
  // the three columns on the baseline row, so every row widens to four and only that row gains a
  // '#'. (0,-1) adds a row under the baseline row marked "_".
  void aPixelIsEditedUndoneRedoneAndSaved_data() {
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QByteArray>("savedA");
    // Places from the pen, up from the baseline.
    QTest::newRow("inside the ink") << QPoint(1, 1) << QByteArray("'A' advance 4\n.#.\n###\n### _\n");
    QTest::newRow("beside the ink") << QPoint(3, 0) << QByteArray("'A' advance 4\n.#..\n#.#.\n#### _\n");
    QTest::newRow("below the baseline") << QPoint(0, -1) << QByteArray("'A' advance 4\n.#.\n#.#\n### _\n#..\n");
  }
  // The order checks that an edit, an undo with Ctrl+Z and a redo with Ctrl+Shift+Z each update
  // both the document and the editor, and that saving then writes the redone state.
  void aPixelIsEditedUndoneRedoneAndSaved() {
    QFETCH(QPoint, place);
    QFETCH(QByteArray, savedA);
    const glyphwright::InkFont opened = window_->document().font();
    ClickPixel(place.x(), place.y());
    QVERIFY(window_->isWindowModified());
    QCOMPARE(UndoText(), QString("Paint 'A'"));
    const glyphwright::InkFont edited = window_->document().font();
    QVERIFY(edited != opened);
    QCOMPARE(window_->editor()->glyph(), edited.glyphs[0]);

    QCOMPARE(EditAction("&Undo Paint 'A'")->isEnabled(), true);
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window_->document().font(), opened);
    QVERIFY(EditAction("&Redo Paint 'A'") != nullptr);
    QCOMPARE(window_->editor()->glyph(), opened.glyphs[0]);
    // Undoing back to the opened state also clears the modified mark.
    QVERIFY(!window_->isWindowModified());
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(window_->document().font(), edited);

    QVERIFY(window_->saveTo(sheetPath_));
    QVERIFY(!window_->isWindowModified());
    QCOMPARE(FileText(sheetPath_), kSavedHeader + savedA + kSavedB);
    // Only the sheet remains in the folder, so a save leaves no temporary file behind.
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList{"tiny.txt"});
  }

  // Row 2 is the top row ".#."; the drag goes over columns 0, 1 and 2. Column 1 was already set
  // and stays set, so a drag sets pixels rather than toggling them, and the top row becomes "###"
  // (1,1,1) above the untouched 1,0,1 and 1,1,1.
  void aDragPaintsOneStep() {
    glyphwright::GlyphEditor* editor = window_->editor();
    QTest::mousePress(editor, Qt::LeftButton, {}, editor->pixelRect(0, 2).center());
    QTest::mouseMove(editor, editor->pixelRect(1, 2).center());
    QTest::mouseRelease(editor, Qt::LeftButton, {}, editor->pixelRect(2, 2).center());
    QCOMPARE(window_->currentGlyph()->pixels, (std::vector<std::uint8_t>{1, 1, 1, 1, 0, 1, 1, 1, 1}));
    QCOMPARE(window_->document().undoStack().count(), 1);
  }

  // The advance's tab dragged sideways, or the glyph dragged with Ctrl:
  // the spin boxes follow as it goes, and the drag is one step.
  void aDragOfTheAdvanceOrTheGlyphIsOneStep_data() {
    QTest::addColumn<bool>("glyph");
    QTest::addColumn<QPoint>("pixels");  // right and up
    QTest::addColumn<QString>("step");
    QTest::addColumn<QByteArray>("savedA");
    QTest::newRow("advance wider") << false << QPoint(3, 0) << "Advance 'A'"
                                   << QByteArray("'A' advance 7\n.#.\n#.#\n### _\n");
    QTest::newRow("advance narrower") << false << QPoint(-2, 0) << "Advance 'A'"
                                      << QByteArray("'A' advance 2\n.#.\n#.#\n### _\n");
    // Only the sideways part of a drag moves the advance.
    QTest::newRow("advance dragged aslant")
        << false << QPoint(1, -2) << "Advance 'A'" << QByteArray("'A' advance 5\n.#.\n#.#\n### _\n");
    QTest::newRow("glyph right") << true << QPoint(2, 0) << "Offset 'A'"
                                 << QByteArray("'A' advance 4 offset 2 0\n.#.\n#.#\n### _\n");
    QTest::newRow("glyph down") << true << QPoint(0, -1) << "Offset 'A'"
                                << QByteArray("'A' advance 4\n.#.\n#.# _\n###\n");
    QTest::newRow("glyph left and up") << true << QPoint(-1, 2) << "Offset 'A'"
                                       << QByteArray("'A' advance 4 offset -1 2\n.#.\n#.#\n###\n");
  }
  // Checks the pointer shape before the press, steps the drag one pixel at a time while checking
  // the editor and the three spin boxes, and then checks that the whole drag becomes one undoable
  // step that saves and undoes cleanly.
  void aDragOfTheAdvanceOrTheGlyphIsOneStep() {
    QFETCH(bool, glyph);
    QFETCH(QPoint, pixels);
    QFETCH(QString, step);
    QFETCH(QByteArray, savedA);
    glyphwright::GlyphEditor* editor = window_->editor();
    const glyphwright::InkFont opened = window_->document().font();
    const QPoint start = glyph ? editor->pixelRect(1, 1).center() : editor->advanceHandleRect().center();
    const int zoom = editor->zoom();
    // The pointer shows what a press would drag: the tab, or the glyph
    // while Ctrl is held.
    const Qt::KeyboardModifiers keys = glyph ? Qt::ControlModifier : Qt::NoModifier;
    // One zoom step lower on screen, with no keys held, gives a plain arrow as the baseline before
    // the drag cursor is checked at the start point.
    Hover(editor, start + QPoint(0, zoom), Qt::NoModifier);
    QCOMPARE(editor->cursor().shape(), Qt::ArrowCursor);
    Hover(editor, start, keys);
    QCOMPARE(editor->cursor().shape(), glyph ? Qt::SizeAllCursor : Qt::SizeHorCursor);
    // Ctrl let go and pressed again while the pointer rests, the keys
    // going to the search box.
    QTest::keyRelease(window_->findChild<QLineEdit*>("GlyphSearch"), Qt::Key_Control);
    QCOMPARE(editor->cursor().shape(), glyph ? Qt::ArrowCursor : Qt::SizeHorCursor);
    QTest::keyPress(window_->findChild<QLineEdit*>("GlyphSearch"), Qt::Key_Control);
    QCOMPARE(editor->cursor().shape(), glyph ? Qt::SizeAllCursor : Qt::SizeHorCursor);
    QTest::mousePress(editor, Qt::LeftButton, keys, start);
    // Pixel by pixel, as a hand drags, each move shown in the spin boxes.
    const int moves = std::max(std::abs(pixels.x()), std::abs(pixels.y()));
    glyphwright::InkGlyph moved = opened.glyphs[0];
    for (int move = 1; move <= moves; ++move) {
      const QPoint along(pixels.x() * move / moves, pixels.y() * move / moves);
      // Screen y grows downward while glyph y grows upward, hence the negated y.
      QTest::mouseMove(editor, start + QPoint(along.x() * zoom, -along.y() * zoom));
      if (glyph) {
        moved.xOffset = along.x();
        moved.yOffset = along.y();
      } else {
        // Only the sideways part changes the advance, so the aslant row ends at 4 + 1 = 5.
        moved.advance = opened.glyphs[0].advance + along.x();
      }
      QCOMPARE(editor->glyph(), moved);
      QCOMPARE(window_->advanceBox()->value(), moved.advance);
      QCOMPARE(window_->findChild<QSpinBox*>("XOffsetBox")->value(), moved.xOffset);
      QCOMPARE(window_->findChild<QSpinBox*>("YOffsetBox")->value(), moved.yOffset);
    }
    // Nothing is pushed while the button is held; the single step comes on release.
    QCOMPARE(window_->document().undoStack().count(), 0);
    QTest::mouseRelease(editor, Qt::LeftButton, keys, start + QPoint(pixels.x() * zoom, -pixels.y() * zoom));
    QCOMPARE(window_->document().undoStack().count(), 1);
    QCOMPARE(UndoText(), step);
    QVERIFY(EditAction("&Undo " + step) != nullptr);
    QCOMPARE(window_->currentGlyph(), moved);
    QVERIFY(window_->saveTo(sheetPath_));
    QCOMPARE(FileText(sheetPath_), kSavedHeader + savedA + kSavedB);

    // Undo must also bring the spin boxes back, not only the font.
    window_->document().undoStack().undo();
    QCOMPARE(window_->document().font(), opened);
    QCOMPARE(window_->advanceBox()->value(), opened.glyphs[0].advance);
    QCOMPARE(window_->findChild<QSpinBox*>("XOffsetBox")->value(), 0);
    QVERIFY(window_->saveTo(sheetPath_));
    QCOMPARE(FileText(sheetPath_), kSavedHeader + "'A' advance 4\n.#.\n#.#\n### _\n" + kSavedB);
  }

  // Worked rows: shifting left turns ".#." into "#..", "#.#" into ".#." as the left pixel falls
  // off, and "###" into "##."; flipping reverses the order of the three rows.
  void theToolsAndGlyphListChangesAreNamedSteps_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QByteArray>("sheetAfter");
    QTest::newRow("shift left") << "Shift &Left"
                                << "Shift 'A'" << kSavedHeader + "'A' advance 4\n#..\n.#.\n##. _\n" + kSavedB;
    QTest::newRow("flip vertically") << "Flip &Vertically"
                                     << "Flip 'A'" << kSavedHeader + "'A' advance 4\n###\n#.#\n.#. _\n" + kSavedB;
    QTest::newRow("clear") << "&Clear"
                           << "Clear 'A'" << kSavedHeader + "'A' advance 4\n...\n...\n... _\n" + kSavedB;
    QTest::newRow("delete") << "&Delete Glyphs"
                            << "Delete 'A'" << kSavedHeader + kSavedB.mid(1);
  }
  // Triggering the action directly applies it to the current glyph, 'A' after init.
  void theToolsAndGlyphListChangesAreNamedSteps() {
    QFETCH(QString, action);
    QFETCH(QString, step);
    QFETCH(QByteArray, sheetAfter);
    QAction* found = EditAction(action);
    QVERIFY(found != nullptr);
    found->trigger();
    QCOMPARE(UndoText(), step);
    QVERIFY(window_->saveTo(sheetPath_));
    QCOMPARE(FileText(sheetPath_), sheetAfter);
  }

  // The two steps up join into one "Advance 'A'" step, from 4 to 6. After the pixel click, the
  // step down starts a third step. Two undos come back to 6 and the third to 4, in both the box
  // and the font.
  void stepsOfTheAdvanceJoinUntilAnotherStep() {
    window_->advanceBox()->stepUp();
    window_->advanceBox()->stepUp();
    QCOMPARE(window_->currentGlyph()->advance, 6);
    QCOMPARE(UndoText(), QString("Advance 'A'"));
    QCOMPARE(window_->document().undoStack().count(), 1);
    ClickPixel(1, 1);
    window_->advanceBox()->stepDown();
    QCOMPARE(window_->document().undoStack().count(), 3);
    window_->document().undoStack().undo();
    window_->document().undoStack().undo();
    QCOMPARE(window_->advanceBox()->value(), 6);
    window_->document().undoStack().undo();
    QCOMPARE(window_->advanceBox()->value(), 4);
    QCOMPARE(window_->document().font().glyphs[0].advance, 4);
  }

  // Worked rows: 0x41-0x44 adds only C and D, since A and B exist, giving 4 glyphs and "Add 2
  // glyphs". Codes that are all present add no step yet still count as success, and "A-" is
  // refused with the presenter's message.
  void glyphsAreAddedFromACodeListOrRefused_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("error");
    QTest::newRow("a range") << "0x41-0x44" << 4 << "Add 2 glyphs" << QString();
    QTest::newRow("one") << "U+2603" << 3 << "Add U+2603" << QString();
    QTest::newRow("all there") << "'A','B'" << 2 << QString() << QString();
    QTest::newRow("no list") << "A-" << 2 << QString()
                             << "The characters 'A-': 'A' is not a code (65, 0x41, U+0041 or 'A')";
  }
  void glyphsAreAddedFromACodeListOrRefused() {
    QFETCH(QString, list);
    QFETCH(int, count);
    QFETCH(QString, step);
    QFETCH(QString, error);
    QCOMPARE(window_->addGlyphs(list), error.isEmpty());
    QCOMPARE(static_cast<int>(window_->document().font().glyphs.size()), count);
    QCOMPARE(UndoText(), step);
    QCOMPARE(gPresenter->errors, error.isEmpty() ? QStringList() : QStringList{error});
  }

  void closingAsksAboutUnsavedChanges_data() {
    QTest::addColumn<bool>("edited");
    QTest::addColumn<Unsaved>("answer");
    QTest::addColumn<int>("asked");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("nothing changed") << false << Unsaved::Cancel << 0 << true << false;
    QTest::newRow("save") << true << Unsaved::Save << 1 << true << true;
    QTest::newRow("discard") << true << Unsaved::Discard << 1 << true << false;
    QTest::newRow("cancel") << true << Unsaved::Cancel << 1 << false << false;
  }
  // close returns whether the window closed. Save writes the window's header, which adds
  // line-height and source, so the file then differs from kTinySheet; Discard and Cancel leave the
  // file as it was.
  void closingAsksAboutUnsavedChanges() {
    QFETCH(bool, edited);
    QFETCH(Unsaved, answer);
    QFETCH(int, asked);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    if (edited) ClickPixel(1, 1);
    questions_->unsavedAnswer = answer;
    QCOMPARE(window_->close(), closed);
    QCOMPARE(questions_->unsavedAsked, asked);
    QCOMPARE(window_->isVisible(), !closed);
    QCOMPARE(FileText(sheetPath_) != kTinySheet, saved);
  }

  // Each row pairs a display index with the size its preview is expected to have. The degree sign
  // is not in the font, so it counts as one missing character. Forty 'A's at an advance of 4 need
  // 160 pixels, more than 128, so the text overflows.
  void thePreviewDrawsWhatTheCoreRenders_data() {
    QTest::addColumn<QString>("sample");
    QTest::addColumn<int>("display");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("missing");
    QTest::addColumn<bool>("overflows");
    QTest::newRow("both glyphs") << "ABBA" << 0 << QSize(128, 64) << 0 << false;
    QTest::newRow("lacking") << QString::fromUtf8("A\u00B0B") << 2 << QSize(84, 48) << 1 << false;
    QTest::newRow("past the edge") << QString(40, 'A') << 1 << QSize(128, 32) << 0 << true;
  }
  // The preview is compared pixel by pixel with RenderText's canvas for the same sample and font;
  // any pixel that differs from the bottom-right one, taken as the background, must be black in
  // the canvas, and black > 0 shows that the text drew something.
  void thePreviewDrawsWhatTheCoreRenders() {
    QFETCH(QString, sample);
    QFETCH(int, display);
    QFETCH(QSize, size);
    QFETCH(int, missing);
    QFETCH(bool, overflows);
    window_->displayBox()->setCurrentIndex(display);
    window_->sampleEdit()->setText(sample);
    const auto canvas =
        glyphwright::RenderText(sample.toStdString(), window_->document().font(), size.width(), size.height());
    QVERIFY(canvas);
    QCOMPARE(static_cast<int>(canvas->missing.size()), missing);
    QCOMPARE(canvas->overflows, overflows);
    const QImage shown = window_->preview()->displayImage();
    QCOMPARE(shown.size(), size);
    const QRgb background = shown.pixel(size.width() - 1, size.height() - 1);
    int black = 0;
    for (int row = 0; row < size.height(); ++row) {
      for (int column = 0; column < size.width(); ++column) {
        QCOMPARE(shown.pixel(column, row) != background, canvas->IsBlack(column, row));
        black += canvas->IsBlack(column, row) ? 1 : 0;
      }
    }
    QVERIFY(black > 0);
  }

  // The combo lists the displays of the shared list, which the workbench
  // offers too, and each lights the text's pixels in its colours.
  void thePreviewShowsTheChosenDisplaysColours() {
    // The combo is found by object name.
    auto* colours = window_->findChild<QComboBox*>("DisplayColours");
    QVERIFY(colours != nullptr);
    window_->sampleEdit()->setText("A");
    const auto displays = windowparts::KnownDisplays();
    QCOMPARE(colours->count(), static_cast<int>(displays.size()));
    for (int index = 0; index < colours->count(); ++index) {
      const windowparts::DisplayColours& display = displays[static_cast<std::size_t>(index)];
      colours->setCurrentIndex(index);
      QCOMPARE(colours->currentText(), QString(display.name));
      const QImage shown = window_->preview()->displayImage();
      const auto& canvas = window_->preview()->canvas();
      QVERIFY(canvas);
      for (int row = 0; row < canvas->height; ++row) {
        for (int column = 0; column < canvas->width; ++column) {
          // Black canvas pixels take the display's lit colour and all others its dark colour, so
          // every pixel is checked, including the background.
          const QColor expected = canvas->IsBlack(column, row) ? display.lit : display.dark;
          QCOMPARE(shown.pixel(column, row), expected.rgb());
        }
      }
    }
    // The choice is remembered: the next window starts on the first again.
    colours->setCurrentIndex(0);
  }

  // Glyph pixel (1,1), the gap in the middle row "#.#", lands on preview pixel (1,1) when "A" is
  // drawn, so the preview must be lit there after the click, unlike the corner at (127,63).
  void thePreviewFollowsAnEdit() {
    window_->sampleEdit()->setText("A");
    ClickPixel(1, 1);
    const QImage shown = window_->preview()->displayImage();
    const QRgb background = shown.pixel(127, 63);
    QVERIFY(shown.pixel(1, 1) != background);
  }

  // Worked row: 0x41-0x43 asks for C, which the tiny font lacks, so it is refused. FontToExport
  // gives the same problem text that the dialog shows after "Cannot export: ".
  void exportShowsTheSizeOrRefusesAsTheCommandLine_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("chars");
    QTest::addColumn<QString>("problem");
    QTest::newRow("sheet") << 0 << "" << QString();
    QTest::newRow("bdf of one") << 1 << "'B'" << QString();
    QTest::newRow("lacked") << 1 << "0x41-0x43"
                            << "the font lacks 1 character: 0x43 'C'";
    QTest::newRow("no list") << 0 << "A-B"
                             << "the characters 'A-B': 'A' is not a code (65, 0x41, U+0041 or 'A')";
  }
  // A dialog that can export must produce the same bytes as ExportBytes for the chosen format and
  // font, and its label shows their count.
  void exportShowsTheSizeOrRefusesAsTheCommandLine() {
    QFETCH(int, format);
    QFETCH(QString, chars);
    QFETCH(QString, problem);
    glyphwright::ExportDialog dialog(window_->document().font(), window_.get());
    dialog.formatBox()->setCurrentIndex(format);
    dialog.charsEdit()->setText(chars);
    QCOMPARE(dialog.canExport(), problem.isEmpty());
    const glyphwright::InkFontResult chosen =
        glyphwright::FontToExport(window_->document().font(), {std::nullopt, chars.toStdString()});
    QCOMPARE(QString::fromStdString(chosen.message), problem);
    if (!problem.isEmpty()) {
      QCOMPARE(dialog.outcomeLabel()->text(), "Cannot export: " + problem);
      return;
    }
    const std::string expected =
        glyphwright::ExportBytes(*glyphwright::FontExportFormats()[static_cast<std::size_t>(format)], *chosen.font)
            .bytes;
    QCOMPARE(dialog.written().bytes, expected);
    QCOMPARE(dialog.outcomeLabel()->text(), QString("%1 bytes").arg(expected.size()));
  }

  // The sheet and BDF rows keep the tiny font's size of 4 without asking. The truetype row depends
  // on the system font file being present at that path.
  void fontsOfEveryKindOpenAndOnlySheetsAreSavedOver_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<int>>("suggested");
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("sheet") << "sheet" << QList<int>{} << 4;
    QTest::newRow("bdf") << "bdf" << QList<int>{} << 4;
    // Asked at 12 the first time, then at the size last chosen.
    QTest::newRow("truetype") << "ttf" << QList<int>{12, 10} << 10;
    // A library's C font holds one size, which its reader tells (0 here).
    QTest::newRow("adafruit gfx") << "gfx" << QList<int>{} << 0;
    QTest::newRow("u8g2") << "u8g2" << QList<int>{} << 0;
  }
  void fontsOfEveryKindOpenAndOnlySheetsAreSavedOver() {
    QFETCH(QString, kind);
    QFETCH(QList<int>, suggested);
    QFETCH(int, pixelSize);
    // Clearing the stored size makes the truetype row's first suggestion independent of earlier
    // tests and runs.
    windowparts::StoredSettings().remove("fontWindow/pixelSize");
    QString path = sheetPath_;
    if (kind == "bdf") {
      path = folder_->filePath("tiny.bdf");
      QFile bdf(path);
      QVERIFY(bdf.open(QIODevice::WriteOnly));
      bdf.write(QByteArray::fromStdString(glyphwright::WriteBdfFont(window_->document().font())));
    } else if (kind == "ttf") {
      path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    } else if (kind == "gfx" || kind == "u8g2") {
      const glyphwright::InkFont& font = window_->document().font();
      const glyphwright::FontText text =
          kind == "gfx" ? glyphwright::WriteGfxFont(font, "tiny") : glyphwright::WriteU8g2Font(font, "tiny");
      QVERIFY(text.text);
      path = folder_->filePath("tiny-" + kind + ".h");
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(QByteArray::fromStdString(*text.text));
      file.close();
      const glyphwright::InkFontResult read =
          kind == "gfx" ? glyphwright::ReadGfxFont(*text.text) : glyphwright::ReadU8g2Font(*text.text);
      QVERIFY(read.font);
      pixelSize = read.font->pixelSize;
    }
    // Opens once, or once for each suggestion expected, so the second opening can show that the
    // last chosen size is offered.
    for (int opening = 0; opening < std::max<qsizetype>(1, suggested.size()); ++opening) {
      QVERIFY(window_->openFont(path));
    }
    QCOMPARE(questions_->suggestedSizes, suggested);
    QCOMPARE(window_->document().font().pixelSize, pixelSize);
    // Only a sheet keeps its path; other kinds leave the document without one, so saving does not
    // write over them.
    QCOMPARE(window_->document().path(), kind == "sheet" ? path : QString());
    QCOMPARE(gPresenter->errors, QStringList());
  }

  void aFileThatIsNoFontIsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");  // nothing: no such file
    QTest::addColumn<QString>("error");
    QTest::newRow("no font") << "junk.txt" << QByteArray("not a font\n")
                             << "junk.txt: not a TrueType, OpenType, PCF or BDF font";
    QTest::newRow("no file") << "gone.bdf" << QByteArray() << "gone.bdf: No such file or directory";
  }
  // A refused file must leave the open font and its path untouched.
  void aFileThatIsNoFontIsRefused() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    const QString path = folder_->filePath(name);
    // Empty content means no file is written at all, which produces the no-such-file error.
    if (!content.isEmpty()) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(content);
    }
    QVERIFY(!window_->openFont(path));
    QCOMPARE(gPresenter->errors, QStringList{error});
    QCOMPARE(window_->document().font().name, std::string("Tiny"));
    QCOMPARE(window_->document().path(), sheetPath_);
  }

  // Cancel stops the wait for the font, not its reading; the window waits
  // for the reading as it goes, so that no thread outlives it or the
  // application. DejaVu Sans at 24 pixels is read long after the Cancel.
  void aCancelledReadingEndsBeforeTheWindowGoes() {
    const int threads = ThreadCount();
    questions_->pixelSize = 24;
    // A delay of zero shows the progress dialog at once, and the handler clicks the dialog's
    // button to cancel.
    window_->loading().setDialogDelay(std::chrono::milliseconds(0));
    int dialogs = 0;
    QObject::connect(&window_->loading(), &windowparts::BackgroundWork::progressDialogShown,
                     [&dialogs](QProgressDialog* dialog) {
                       ++dialogs;
                       QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
                     });
    // openFont returns false after a cancel and leaves the window enabled. The thread count taken
    // before is compared after the window is destroyed, so the reading thread must have ended by
    // then.
    QVERIFY(!window_->openFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    QCOMPARE(dialogs, 1);
    QCOMPARE(window_->document().font().name, std::string("Tiny"));
    QVERIFY(window_->isEnabled());
    window_.reset();
    QCOMPARE(ThreadCount(), threads);
  }

  // The steps of the whole font hold only what they change; undone and
  // redone, the font is as it was, to the pixel.
  void wholeFontStepsAreUndoneAndRedone_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("step");
    QTest::newRow("smaller cells") << "resize 3x2"
                                   << "Resize Cells";
    QTest::newRow("larger cells") << "resize 6x5"
                                  << "Resize Cells";
    QTest::newRow("taller, narrower cells") << "resize 7x1"
                                            << "Resize Cells";
    QTest::newRow("glyphs deleted") << "delete"
                                    << "Delete 2 glyphs";
    QTest::newRow("glyphs added") << "add"
                                  << "Add 3 glyphs";
  }
  // newCellFont takes rows first, so {4,3} is 4 rows by 3 columns. Four glyphs with pixels in two
  // of them make sure each change has content to lose and restore. Undo and redo must restore the
  // cell size as well as the glyphs, and the last save must match WriteInkSheet's own output for
  // the state before.
  void wholeFontStepsAreUndoneAndRedone() {
    QFETCH(QString, change);
    QFETCH(QString, step);
    window_->newCellFont({4, 3});
    QVERIFY(window_->addGlyphs("0x41-0x44"));
    for (const QPoint place : {QPoint(0, 0), QPoint(2, 3), QPoint(1, 2)}) ClickPixel(place.x(), place.y());
    window_->overview()->setCurrent(3);
    ClickPixel(2, 0);
    const glyphwright::InkFont before = window_->document().font();
    const std::optional<glyphwright::GlyphSize> cellBefore = window_->document().cell();
    if (change.startsWith("resize")) {
      QVERIFY(window_->resizeCells(*glyphwright::ParseCellSize(change.section(' ', 1).toStdString())));
    } else if (change == "delete") {
      // A click selects cell 1 and a Ctrl-click adds cell 3, so two glyphs are deleted in one
      // step.
      QTest::mouseClick(window_->overview(), Qt::LeftButton, {}, window_->overview()->cellRect(1).center());
      QTest::mouseClick(window_->overview(), Qt::LeftButton, Qt::ControlModifier,
                        window_->overview()->cellRect(3).center());
      window_->deleteSelectedGlyphs();
    } else {
      QVERIFY(window_->addGlyphs("0x40,0x45,0x50"));
    }
    QCOMPARE(UndoText(), step);
    const glyphwright::InkFont after = window_->document().font();
    const std::optional<glyphwright::GlyphSize> cellAfter = window_->document().cell();
    QVERIFY(after != before);
    window_->document().undoStack().undo();
    QCOMPARE(window_->document().font(), before);
    QCOMPARE(window_->document().cell(), cellBefore);
    window_->document().undoStack().redo();
    QCOMPARE(window_->document().font(), after);
    QCOMPARE(window_->document().cell(), cellAfter);
    window_->document().undoStack().undo();
    QVERIFY(window_->saveTo(sheetPath_));
    QCOMPARE(FileText(sheetPath_), QByteArray::fromStdString(glyphwright::WriteInkSheet(before)));
  }

  // Worked row: "8x16" is 8 rows by 16 columns, so with rows as the height the expected size is
  // QSize(16, 8). A zero or signed side is refused, and "--new=8x5" is accepted in the joined
  // form.
  void theCommandLineChoosesTheWindow_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("fontEditor");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QSize>("cell");  // rows as the height
    QTest::newRow("the glyph window") << QStringList{} << "" << false << "" << QSize();
    QTest::newRow("a font") << QStringList{"a.bdf"} << "" << true << "a.bdf" << QSize();
    QTest::newRow("a new font") << QStringList{"--new", "8x16"} << "" << true << "" << QSize(16, 8);
    QTest::newRow("an empty editor") << QStringList{"--font-editor"} << "" << true << "" << QSize();
    QTest::newRow("two fonts") << QStringList{"a.bdf", "b.bdf"} << "takes one FONT, not also 'b.bdf'" << false << ""
                               << QSize();
    QTest::newRow("no cell") << QStringList{"--new", "0x8"} << "--new '0x8': a cell is ROWSxCOLUMNS, each 1 to 64"
                             << false << "" << QSize();
    QTest::newRow("a signed side") << QStringList{"--new", "-1x8"}
                                   << "--new '-1x8': a cell is ROWSxCOLUMNS, each 1 to 64" << false << "" << QSize();
    QTest::newRow("a font and a new one")
        << QStringList{"--new=8x5", "a.bdf"} << "--new starts an empty font, not 'a.bdf'" << false << "" << QSize();
  }
  // The program name is prepended as argv[0]. A reply means the parser refused the arguments: its
  // standard error is GlyphwrightArgumentProblem's text after the program name, and the test
  // compares its exit status with 64.
  void theCommandLineChoosesTheWindow() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QFETCH(bool, fontEditor);
    QFETCH(QString, font);
    QFETCH(QSize, cell);
    arguments.prepend("Glyphwright");
    const windowparts::WindowCommandLine given = windowparts::ParseWindowCommandLine(
        arguments, {"Glyphwright", "Edits glyphs.", "FONT", "Edits the font.", glyphwright::GlyphwrightOptions(),
                    glyphwright::GlyphwrightArgumentProblem});
    QCOMPARE(given.reply.has_value(), !error.isEmpty());
    if (given.reply) {
      QCOMPARE(given.reply->standardError, "Glyphwright: " + error + "\n");
      QCOMPARE(given.reply->exitStatus, 64);
      return;
    }
    const glyphwright::GlyphwrightStart start = glyphwright::GlyphwrightStartOf(given);
    QCOMPARE(start.fontEditor, fontEditor);
    QCOMPARE(start.fontPath, font);
    QCOMPARE(start.newCell.has_value(), cell.isValid());
    // QSize takes width first, so columns come before rows here.
    if (start.newCell) QCOMPARE(QSize(start.newCell->columns, start.newCell->rows), cell);
  }

  // The cell is 16 rows by 8 columns. Column 8 lies just outside it, so the click at (8,15) adds
  // no step and the count stays at 1, the step that added 'A'. The top row is y 15, so (7,15) sets
  // pixels[7], row 0 and column 7. Resizing to 8x5 narrows the glyph to 5, and the title reads
  // "Untitled" because a new font has no path.
  void aNewFontHasCellsOfTheSizeAsked() {
    window_->newCellFont({16, 8});
    QVERIFY(window_->addGlyphs("'A'"));
    const glyphwright::InkGlyph glyph = *window_->currentGlyph();
    QCOMPARE(glyph.width, 8);
    QCOMPARE(glyph.height, 16);
    // A cell is drawn in only within itself: a click beside it changes
    // nothing, one inside it a pixel.
    ClickPixel(8, 15);
    QCOMPARE(window_->document().undoStack().count(), 1);
    // A cell's advance is its width: it has no handle.
    QVERIFY(window_->editor()->advanceHandleRect().isEmpty());
    ClickPixel(7, 15);
    QCOMPARE(window_->currentGlyph()->pixels[7], std::uint8_t{1});
    QCOMPARE(window_->currentGlyph()->width, 8);
    QVERIFY(window_->resizeCells({8, 5}));
    QCOMPARE(UndoText(), QString("Resize Cells"));
    QCOMPARE(window_->currentGlyph()->width, 5);
    QCOMPARE(window_->windowTitle(), QString("Untitled[*] - Glyphwright Font Editor"));
  }
};

// The settings folder is declared before the run, so it outlives every test and is removed when
// main returns.
int main(int argc, char** argv) {
  // The sample text and display sizes are remembered in a folder of the
  // test's own.
  QTemporaryDir settings;
  // Qt keeps its settings on Linux under XDG_CONFIG_HOME, so the tests never read or write the
  // user's stored sizes and display choice.
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
  return windowparts::testing::RunWindowTests<FontWindowTest>(argc, argv, gPresenter);
}

#include "font_window_test.moc"

/*
 * Drives a live TForm_Main through Qt Test, reaching its controls as public members. The checks
 * cover enabling, focus, the file dialogs, the preview pane, conversions and the form's fixed
 * geometry. init builds and shows a fresh form and lets it reach idle time before every test, and
 * cleanup destroys it. The form enables Convert only at idle time, so tests call ReachIdle after
 * changing a field and before checking the button. Messages the form shows are collected by the
 * recording presenter, whose plain list each test reads.
 */
#include <QFileDialog>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QComboBox>
#include <QRegularExpression>
#include <QTest>

#include "bmp_builder.h"
#include "form_main.h"
#include "guarded_application.h"
#include "picture_preview.h"
#include "recording_presenter.h"
#include "temp_folder.h"

using strixel::TForm_Main;
using strixel::testing::BlankDrawing;
using strixel::testing::MakeBmp;
using strixel::testing::ReadText;
using strixel::testing::TempFolder;

namespace {

// init dereferences this, so it must be set before the first test runs; main hands it to
// RunWindowTests.
formkit::testing::RecordingPresenter* gPresenter = nullptr;

// Lets the program reach idle time, where the action list updates.
void ReachIdle() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// A dialog runner that notes the name the dialog opened with and accepts
// `chosen`, or cancels when it is empty.
struct ScriptedDialog {
  QString chosen;
  QStringList openedWith;
  QStringList shownFilters;
  QString selectedFilter;
  int filterToChoose = 0;  // from 1; 0 leaves the dialog's own

  strixel::FileDialog::Runner Runner() {
    // The closure captures this, so the struct must outlive every run of the dialog.
    return [this](QFileDialog& dialog) {
      // Reaches the dialog's own children by their Qt object names. When a name is not found, the
      // lookup gives null and that step is skipped.
      const auto* nameField = dialog.findChild<QLineEdit*>("fileNameEdit");
      const QString name = nameField ? nameField->text() : QString();
      // Empty when the name field is empty, and otherwise the name resolved against the dialog's
      // folder.
      openedWith.append(name.isEmpty() ? QString() : dialog.directory().absoluteFilePath(name));
      shownFilters.clear();
      if (auto* types = dialog.findChild<QComboBox*>("fileTypeCombo")) {
        for (int i = 0; i < types->count(); ++i) shownFilters.append(types->itemText(i));
      }
      selectedFilter = dialog.selectedNameFilter();
      if (auto* types = dialog.findChild<QComboBox*>("fileTypeCombo"); types && filterToChoose > 0) {
        types->setCurrentIndex(filterToChoose - 1);  // as the user picks it
        // activated is emitted by hand because setCurrentIndex alone does not send it, and Qt
        // sends it only for a user's choice.
        emit types->activated(filterToChoose - 1);
      }
      if (chosen.isEmpty()) return false;
      dialog.selectFile(chosen);
      return true;
    };
  }
};

// The real filter text as the platform's dialog splits it into patterns.
QStringList QPlatformFileDialogHelperPatterns(const QString& nameFilter) {
  // Capture 2 is the text inside the trailing parentheses, split at spaces. Example: "Bitmaps
  // (*.bmp *.BMP)" gives two patterns.
  const QRegularExpression parts("^(.*)\\(([a-zA-Z0-9_.,*? +;#\\-\\[\\]@\\{\\}/!<>\\$%&=^~:\\|]*)\\)$");
  const auto match = parts.match(nameFilter);
  return (match.hasMatch() ? match.captured(2) : nameFilter).split(' ', Qt::SkipEmptyParts);
}

}  // namespace

class FormMainTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm_Main> form_;

  void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

 private slots:
  void init() {
    gPresenter->Clear();
    form_ = std::make_unique<TForm_Main>(*gPresenter);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    form_->activateWindow();
    // Lets the first idle update run, so every test starts with Convert's state settled.
    ReachIdle();
  }
  void cleanup() { form_.reset(); }

  void startsEmptyWithLinearCheckedAndConvertGreyed() {
    QCOMPARE(form_->windowTitle(), QString("Strixel constant convertor"));
    QVERIFY(form_->ed_Source->text().isEmpty());
    QVERIFY(form_->ed_Destignation->text().isEmpty());
    QVERIFY(form_->ed_ArrName->text().isEmpty());
    QVERIFY(form_->rb_Linear->isChecked());
    QVERIFY(!form_->rb_2D->isChecked());
    // Focus starts on the Linear radio button.
    QCOMPARE(QApplication::focusWidget(), form_->rb_Linear);
    QVERIFY(!form_->aConvert->isEnabled());
    QVERIFY(!form_->sb_Convert->isEnabled());
    QCOMPARE(form_->sb_Convert->text(), QString("Convert"));
  }

  void convertFollowsBothFileFieldsAtEveryKeystroke() {
    QTest::keyClicks(form_->ed_Source, "a.bmp");
    ReachIdle();
    // A source alone is not enough. A single space in the destination then counts as filled.
    QVERIFY(!form_->sb_Convert->isEnabled());
    QTest::keyClicks(form_->ed_Destignation, " ");
    ReachIdle();
    QVERIFY(form_->sb_Convert->isEnabled());
    QVERIFY(form_->ed_ArrName->text().isEmpty());
    // Removing that only character empties the destination again.
    QTest::keyClick(form_->ed_Destignation, Qt::Key_Backspace);
    ReachIdle();
    QVERIFY(!form_->sb_Convert->isEnabled());
    QTest::keyClicks(form_->ed_Destignation, "o.h");
    ReachIdle();
    QVERIFY(form_->sb_Convert->isEnabled());
    form_->ed_Source->clear();
    ReachIdle();
    QVERIFY(!form_->sb_Convert->isEnabled());
  }

  void theRuleRunsAgainRightBeforeExecuting() {
    form_->ed_Source->setText("a.bmp");
    form_->ed_Destignation->setText("o.h");
    ReachIdle();
    QVERIFY(form_->aConvert->isEnabled());
    form_->ed_Destignation->setText("");  // no idle time in between
    // Execute runs the action without an idle update in between. It must therefore check the
    // fields itself, show nothing and disable Convert.
    form_->ActionList1->Execute(form_->aConvert);
    QVERIFY(gPresenter->plain.isEmpty());
    QVERIFY(!form_->aConvert->isEnabled());
  }

  void updateLeavesOtherActionsAlone() {
    QAction other;
    bool handled = false;
    // The update handler marks only aConvert as handled and leaves handled false for any other
    // action.
    form_->ActionList1Update(&other, handled);
    QVERIFY(!handled);
    form_->ActionList1Update(form_->aConvert, handled);
    QVERIFY(handled);
  }

  void radioButtonsAreAPairAndOnlyTheCheckedOneIsATabStop() {
    Click(form_->rb_2D);
    QVERIFY(form_->rb_2D->isChecked());
    QVERIFY(!form_->rb_Linear->isChecked());
    QCOMPARE(form_->rb_2D->focusPolicy(), Qt::StrongFocus);
    // Only the checked button is a tab stop; Tab then runs source, destination, array name.
    QCOMPARE(form_->rb_Linear->focusPolicy(), Qt::ClickFocus);
    Click(form_->rb_Linear);
    QVERIFY(form_->rb_Linear->isChecked());
    QVERIFY(!form_->rb_2D->isChecked());
    form_->rb_Linear->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->ed_Source);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->ed_Destignation);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->ed_ArrName);
  }

  void saveDialogDerivesTheArrayNameAfterAcceptAndCancel() {
    TempFolder folder;
    ScriptedDialog save;
    form_->SaveDialog->SetRunner(save.Runner());

    // Accepting "logo.small.h" sets the destination and derives "logo.small" by dropping the last
    // suffix.
    save.chosen = QString::fromStdString(folder.Path("logo.small.h"));
    Click(form_->SpeedButton3);
    QCOMPARE(form_->ed_Destignation->text(), save.chosen);
    QCOMPARE(form_->ed_ArrName->text(), QString("logo.small"));
    QCOMPARE(save.shownFilters, (QStringList{"C header", "C file", "Text file"}));

    save.chosen.clear();
    form_->ed_Destignation->setText("/out/logo.h");
    form_->ed_ArrName->setText("my_logo");
    // Cancelling derives the name again from the current destination, replacing "my_logo" with
    // "logo". With the destination empty, the name becomes empty.
    Click(form_->SpeedButton3);
    QCOMPARE(form_->ed_Destignation->text(), QString("/out/logo.h"));
    QCOMPARE(form_->ed_ArrName->text(), QString("logo"));

    form_->ed_Destignation->clear();
    Click(form_->SpeedButton3);
    QCOMPARE(form_->ed_ArrName->text(), QString());
  }

  void typingADestinationLeavesTheArrayName() {
    form_->ed_ArrName->setText("kept");
    QTest::keyClicks(form_->ed_Destignation, "/tmp/other.h");
    // Typing a path never touches the array name.
    QCOMPARE(form_->ed_ArrName->text(), QString("kept"));
  }

  void aDialogReopensOnTheNameLastAcceptedInIt() {
    TempFolder folder;
    const QString first = QString::fromStdString(folder.Write("first.bmp", MakeBmp(BlankDrawing(8, 8))));
    ScriptedDialog open;
    form_->OpenPictureDialog->SetRunner(open.Runner());
    form_->ed_Destignation->setText("dest.h");
    form_->ed_ArrName->setText("name");

    // Trace of openedWith: run 0 opens on nothing and accepts first. Run 1 opens on first despite
    // the hand-typed source and is cancelled. Run 2 shows "All" again, since the cancel kept no
    // filter. Run 3 accepts with "Bitmaps" picked. Run 4 reopens on first with "Bitmaps" selected.
    open.chosen = first;
    Click(form_->SpeedButton2);
    QCOMPARE(form_->ed_Source->text(), first);
    QCOMPARE(form_->ed_Destignation->text(), QString("dest.h"));
    QCOMPARE(form_->ed_ArrName->text(), QString("name"));
    QCOMPARE(open.shownFilters, (QStringList{"All (*.bmp;*.ico;*.emf;*.wmf)", "Bitmaps (*.bmp)", "Icons (*.ico)",
                                             "Enhanced Metafiles (*.emf)", "Metafiles (*.wmf)"}));

    QVERIFY(open.selectedFilter.startsWith("All ("));

    form_->ed_Source->setText("/typed/by/hand.bmp");
    open.chosen.clear();
    open.filterToChoose = 3;
    Click(form_->SpeedButton2);  // cancelled: neither name nor filter kept
    open.filterToChoose = 0;
    Click(form_->SpeedButton2);
    QVERIFY(open.selectedFilter.startsWith("All ("));
    open.chosen = first;
    open.filterToChoose = 2;
    Click(form_->SpeedButton2);
    open.filterToChoose = 0;
    Click(form_->SpeedButton2);
    QVERIFY(open.selectedFilter.startsWith("Bitmaps ("));
    QCOMPARE(open.openedWith.value(0), QString());
    QCOMPARE(open.openedWith.value(1), first);
    QCOMPARE(open.openedWith.value(2), first);
    QCOMPARE(open.openedWith.value(4), first);
    QCOMPARE(form_->ed_Source->text(), first);
  }

  void previewShowsThePictureAndItsSize() {
    TempFolder folder;
    strixel::PicturePreview preview(nullptr);
    preview.ShowFile(QString::fromStdString(folder.Write("wide.bmp", MakeBmp(BlankDrawing(300, 8)))));
    QCOMPARE(preview.SizeText(), QString("(300 x 8)"));
    auto* picture = preview.findChild<QLabel*>("Picture");
    QVERIFY(picture != nullptr);
    // The 300-pixel-wide picture is scaled down to 160 pixels. A non-picture file later gives
    // "(None)" and disables the button.
    QCOMPARE(picture->pixmap().width(), 160);  // scaled to fit
    auto* button = preview.findChild<QPushButton*>("PreviewButton");
    QVERIFY(button->isEnabled());
    button->click();
    auto* window = preview.findChild<QDialog*>();
    QVERIFY(window != nullptr && window->isVisible());
    preview.ShowFile(QString::fromStdString(folder.Write("text.bmp", std::string("not a picture"))));
    QCOMPARE(preview.SizeText(), QString("(None)"));
    QVERIFY(!button->isEnabled());
  }

  void pictureFiltersMatchInAnyLetterCase() {
    const auto entries = strixel::ParseFilter("All|*.bmp;*.ico|Bitmaps|*.bmp");
    QCOMPARE(entries.size(), 2);
    const QString nameFilter = strixel::NameFilterFor(entries[0], "All (*.bmp;*.ico)");
    // Splits the "All" entry's name filter the way the platform dialog does. Each pattern must
    // match the whole name, so "logo.bmp.txt" fails.
    const QStringList patterns = QPlatformFileDialogHelperPatterns(nameFilter);
    const auto matches = [&patterns](const QString& name) {
      for (const QString& pattern : patterns) {
        if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern)).match(name).hasMatch()) {
          return true;
        }
      }
      return false;
    };
    QVERIFY(matches("logo.bmp"));
    QVERIFY(matches("LOGO.BMP"));
    QVERIFY(matches("Icon.Ico"));
    QVERIFY(!matches("logo.png"));
    QVERIFY(!matches("logo.bmp.txt"));
  }

  void convertsThroughTheWindowInBothForms() {
    TempFolder folder;
    strixel::testing::Drawing drawing = BlankDrawing(2, 16);
    drawing[0] = "#.";
    drawing[15] = ".#";
    const QString source = QString::fromStdString(folder.Write("icon.bmp", MakeBmp(drawing)));
    const QString destination = QString::fromStdString(folder.Path("icon.h"));
    form_->ed_Source->setText(source);
    form_->ed_Destignation->setText(destination);
    form_->ed_ArrName->setText("icon");
    ReachIdle();
    Click(form_->sb_Convert);
    QCOMPARE(gPresenter->plain, QStringList{"Converted"});
    // The top-left mark of the 2-by-16 drawing shows as 0x01 in the first byte and the
    // bottom-right mark as 0x80 in the last byte. Lines end in CR LF.
    QCOMPARE(ReadText(destination.toStdString()), std::string("static const char icon [] = { 0x01,0x00,\r\n  0x00,0x80 };\r\n"));

    // Converting again in 2D overwrites the same destination in paired form. Both conversions
    // finish before their clicks return.
    Click(form_->rb_2D);
    Click(form_->sb_Convert);
    QCOMPARE(gPresenter->plain, (QStringList{"Converted", "Converted"}));
    QCOMPARE(ReadText(destination.toStdString()),
             std::string("static const char icon [2][2] = { {0x01,0x00},\r\n  {0x00,0x80} };\r\n"));
  }

  void aFailedConversionLeavesTheWindowReady() {
    TempFolder folder;
    const std::string destination = folder.Write("out.h", std::string("old"));
    form_->ed_Source->setText(QString::fromStdString(folder.Path("missing.bmp")));
    form_->ed_Destignation->setText(QString::fromStdString(destination));
    ReachIdle();
    Click(form_->sb_Convert);
    // A missing source gives the invalid-file message and leaves the old text in the destination.
    QCOMPARE(gPresenter->plain, QStringList{"Invalid input file name or file is not valid bitmap"});
    QCOMPARE(ReadText(destination), std::string("old"));
    ReachIdle();
    QVERIFY(form_->sb_Convert->isEnabled());
    // No idle pass is needed here: both fields stay filled, and the action checks them again when
    // it runs.
    form_->ed_Source->setText(QString::fromStdString(folder.Write("ok.bmp", MakeBmp(BlankDrawing(1, 8)))));
    Click(form_->sb_Convert);
    QCOMPARE(gPresenter->plain.last(), QString("Converted"));
  }

  void noKeyEverRunsTheConversion() {
    TempFolder folder;
    form_->ed_Source->setText(QString::fromStdString(folder.Write("ok.bmp", MakeBmp(BlankDrawing(1, 8)))));
    form_->ed_Destignation->setText(QString::fromStdString(folder.Path("out.h")));
    ReachIdle();
    QVERIFY(form_->sb_Convert->isEnabled());
    // Each field in turn takes focus and gets Return, Enter, Space, C, Escape and Alt+C; none may
    // start a conversion.
    for (QWidget* widget : {static_cast<QWidget*>(form_->rb_Linear), static_cast<QWidget*>(form_->ed_Source),
                            static_cast<QWidget*>(form_->ed_Destignation), static_cast<QWidget*>(form_->ed_ArrName)}) {
      widget->setFocus();
      for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_C, Qt::Key_Escape}) {
        QTest::keyClick(widget, key);
      }
      QTest::keyClick(widget, Qt::Key_C, Qt::AltModifier);
    }
    QVERIFY(gPresenter->plain.isEmpty());
    for (QWidget* button : {static_cast<QWidget*>(form_->sb_Convert), static_cast<QWidget*>(form_->SpeedButton2),
                            static_cast<QWidget*>(form_->SpeedButton3)}) {
      // The speed buttons never take focus, so no key can press them.
      QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }
  }

  void geometryIsAsStored() {
    // Size, minimum and maximum agree, so the form cannot be resized.
    QCOMPARE(form_->size(), QSize(572, 124));
    QCOMPARE(form_->minimumSize(), QSize(572, 124));
    QCOMPARE(form_->maximumSize(), QSize(572, 124));
    QCOMPARE(form_->pos(), QPoint(53, 149));
    QVERIFY(!(form_->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(form_->windowFlags() & Qt::WindowMaximizeButtonHint));
    // Expected geometries as x, y, width and height in form pixels.
    const struct {
      QWidget* control;
      QRect geometry;
    } controls[] = {
        {form_->ed_Source, {112, 8, 409, 21}},     {form_->SpeedButton2, {528, 7, 41, 22}},
        {form_->ed_Destignation, {112, 32, 409, 21}}, {form_->SpeedButton3, {528, 31, 41, 22}},
        {form_->ed_ArrName, {112, 56, 193, 21}},   {form_->rb_Linear, {336, 60, 113, 17}},
        {form_->rb_2D, {456, 60, 113, 17}},        {form_->Bevel, {0, 48, 569, 41}},
        {form_->sb_Convert, {8, 97, 121, 22}},
    };
    for (const auto& c : controls) QCOMPARE(c.control->geometry(), c.geometry);
    QCOMPARE(form_->Label1->pos(), QPoint(8, 11));
    QCOMPARE(form_->Label2->pos(), QPoint(8, 36));
    QCOMPARE(form_->Label3->pos(), QPoint(8, 60));
    QCOMPARE(form_->Label1->text(), QString("Source Bitmap"));
    QCOMPARE(form_->Label2->text(), QString("Destignation C -file"));
    QCOMPARE(form_->Label3->text(), QString("Array variable name"));
    QCOMPARE(form_->SpeedButton2->text(), QString("..."));
    QCOMPARE(form_->font().pixelSize(), 11);
    QCOMPARE(form_->font().families().value(0), QString("MS Sans Serif"));

    const QImage window = form_->grab().toImage();
    const QPalette& colours = form_->palette();
    // The Bevel spans rows 48 to 88 (48 + 41 - 1) and columns 0 to 568, so the etched line sits on
    // rows 87 (Dark) and 88 (Light). It is sampled at the left edge, the middle and the right
    // edge, and row 86 keeps the Button colour.
    for (const int x : {0, 300, 568}) {
      QCOMPARE(window.pixel(x, 87), colours.color(QPalette::Dark).rgb());
      QCOMPARE(window.pixel(x, 88), colours.color(QPalette::Light).rgb());
    }
    QCOMPARE(window.pixel(300, 86), colours.color(QPalette::Button).rgb());
  }

  void buttonsShowTheirGlyphsAndTheGreyedOneWhileDisabled() {
    for (const auto* button : {form_->sb_Convert, form_->SpeedButton2, form_->SpeedButton3}) {
      QCOMPARE(button->Glyph().normal.size(), QSize(16, 16));
      QCOMPARE(button->Glyph().disabled.size(), QSize(16, 16));
    }
    const auto glyphArea = [this] {
      return form_->sb_Convert->grab().toImage().copy(form_->sb_Convert->GlyphRect());
    };
    // The greyed glyph is captured while Convert is disabled. Filling both fields and reaching
    // idle enables Convert, and the glyph area must then differ.
    const QImage greyed = glyphArea();
    form_->ed_Source->setText("a.bmp");
    form_->ed_Destignation->setText("a.h");
    ReachIdle();
    QVERIFY(glyphArea() != greyed);
  }
};

int main(int argc, char** argv) {
  // Runs the test class through RunWindowTests, which receives gPresenter for the tests to use.
  return formkit::testing::RunWindowTests<FormMainTest>(argc, argv, gPresenter);
}

#include "form_main_test.moc"

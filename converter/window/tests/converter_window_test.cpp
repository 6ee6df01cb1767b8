/*
 * Drives a live ConverterWindow through Qt Test, finding each control by its entry in
 * kConverterLayout. The checks cover what the user would see: which controls are enabled, what the
 * file fields and array name hold, what the dialogs offer, and which messages the recording
 * presenter collects. init builds and shows a fresh window before every test and cleanup destroys
 * it, so no state carries over between tests. ScriptedDialog replaces the file dialogs'
 * interactive run with scripted choices, and conversions run on real pictures written into
 * temporary folders. The last test runs a conversion in a child process and interrupts it with a
 * signal.
 */
#include "converter_window.h"

#include <signal.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <filesystem>

#include "background_conversion.h"
#include "blank_picture.h"
#include "bmp_builder.h"
#include "converter_layout.h"
#include "file_dialogs.h"
#include "guarded_application.h"
#include "interrupted_child.h"
#include "picture_preview.h"
#include "recording_presenter.h"
#include "speed_button.h"
#include "temp_folder.h"
#include "window_test_support.h"

using strixel::ConverterLayout;
using strixel::ConverterWindow;
using strixel::kConverterLayout;
using strixel::testing::BlankDrawing;
using strixel::testing::MakeBmp;
using strixel::testing::ReadText;
using strixel::testing::TempFolder;
using strixel::testing::WriteBlankPicture;
using windowparts::SpeedButton;
using windowparts::StoredControl;

// Lets data columns and QFETCH carry pointers to layout entries, which the data-driven tests use
// to name the control under test.
Q_DECLARE_METATYPE(const StoredControl*)

namespace {

// init dereferences this, so it must be set before the first test runs; main hands it to
// RunWindowTests.
windowparts::testing::RecordingPresenter* gPresenter = nullptr;

// What a folder holds besides `kept`: a stray temporary file, say.
QStringList OtherFiles(const TempFolder& folder, const QStringList& kept) {
  // Hidden files are listed too, so a temporary file whose name starts with a dot is still caught.
  // Example: with kept {"big.bmp", "out.h"}, a folder that also holds "x" returns {"x"}.
  QStringList others =
      QDir(QString::fromStdString(folder.Path(""))).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QString& name : kept) others.removeAll(name);
  return others;
}

// A dialog runner that notes the name the dialog opened with and accepts
// `chosen`, or cancels when it is empty.
struct ScriptedDialog {
  QString chosen;
  QStringList openedWith;
  QStringList shownFilters;
  QString selectedFilter;
  int filterToChoose = 0;  // from 1; 0 leaves the dialog's own

  // The closure captures this, so the struct must outlive every dialog run. Each test keeps it on
  // its own stack for the whole test.
  strixel::FileDialog::Runner Runner() {
    return [this](QFileDialog& dialog) {
      const QLineEdit* nameField = strixel::FileNameField(dialog);
      const QString name = nameField ? nameField->text() : QString();
      // Records an empty string when the name field is empty, and otherwise the name resolved
      // against the dialog's folder. openedWith therefore shows which file each run reopened on.
      openedWith.append(name.isEmpty() ? QString() : dialog.directory().absoluteFilePath(name));
      shownFilters.clear();
      QComboBox* types = strixel::FilterList(dialog);
      for (int i = 0; types != nullptr && i < types->count(); ++i) shownFilters.append(types->itemText(i));
      selectedFilter = dialog.selectedNameFilter();
      if (types != nullptr && filterToChoose > 0) {
        types->setCurrentIndex(filterToChoose - 1);  // as the user picks it
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice.
        // So it is emitted by hand to reach whatever listens for the user's pick.
        emit types->activated(filterToChoose - 1);
      }
      // Returning false cancels the dialog. Otherwise the chosen file is selected and the run
      // counts as accepted.
      if (chosen.isEmpty()) return false;
      dialog.selectFile(chosen);
      return true;
    };
  }
};

// The real filter text as the platform's dialog splits it into patterns.
QStringList QPlatformFileDialogHelperPatterns(const QString& nameFilter) {
  // Capture 2 is the text inside the trailing parentheses. Example: "Bitmaps (*.bmp *.BMP)" yields
  // "*.bmp *.BMP", which splits into two patterns. Text without a parenthesised tail is split as
  // it stands.
  const QRegularExpression parts("^(.*)\\(([a-zA-Z0-9_.,*? +;#\\-\\[\\]@\\{\\}/!<>\\$%&=^~:\\|]*)\\)$");
  const auto match = parts.match(nameFilter);
  return (match.hasMatch() ? match.captured(2) : nameFilter).split(' ', Qt::SkipEmptyParts);
}

}  // namespace

class ConverterWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<ConverterWindow> window_;

  template <typename Control>
  Control* Find(const StoredControl& stored) const {
    // Every accessor below looks its control up again on each call, by its layout entry.
    return windowparts::testing::FindStored<Control>(*window_, stored);
  }
  QLineEdit* SourceEdit() const { return Find<QLineEdit>(kConverterLayout.sourceEdit); }
  QLineEdit* DestinationEdit() const { return Find<QLineEdit>(kConverterLayout.destinationEdit); }
  QLineEdit* ArrayNameEdit() const { return Find<QLineEdit>(kConverterLayout.arrayNameEdit); }
  QRadioButton* LinearRadio() const { return Find<QRadioButton>(kConverterLayout.linearRadio); }
  QRadioButton* TwoDimensionalRadio() const { return Find<QRadioButton>(kConverterLayout.twoDimensionalRadio); }
  SpeedButton* ConvertButton() const { return Find<SpeedButton>(kConverterLayout.convertButton); }
  SpeedButton* BrowseSourceButton() const { return Find<SpeedButton>(kConverterLayout.browseSourceButton); }
  SpeedButton* BrowseDestinationButton() const { return Find<SpeedButton>(kConverterLayout.browseDestinationButton); }
  QAction* ConvertAction() const { return Find<QAction>(kConverterLayout.convertAction); }
  strixel::FileDialog& PictureDialog() const { return *Find<strixel::FileDialog>(kConverterLayout.pictureDialog); }
  strixel::FileDialog& SaveDialog() const { return *Find<strixel::FileDialog>(kConverterLayout.saveDialog); }
  // The first BackgroundConversion child found. Tests use it to watch for the progress dialog and
  // to shorten the dialog's delay.
  strixel::BackgroundConversion& Conversion() const { return *window_->findChild<strixel::BackgroundConversion*>(); }

  void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

  // Fills both file fields and waits until idle time has enabled Convert.
  void PrepareConversion(const std::string& source, const std::string& destination) {
    SourceEdit()->setText(QString::fromStdString(source));
    DestinationEdit()->setText(QString::fromStdString(destination));
    // Convert is enabled only at idle time, so this polls until that update has run rather than
    // checking once.
    QTRY_VERIFY(ConvertButton()->isEnabled());
  }

 private slots:
  void init() {
    gPresenter->Clear();
    window_ = std::make_unique<ConverterWindow>(*gPresenter);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->activateWindow();
    // Both fields start empty, so Convert must already be disabled before any test begins.
    QTRY_VERIFY(!ConvertAction()->isEnabled());
  }
  void cleanup() { window_.reset(); }

  void startsEmptyWithLinearCheckedAndConvertGreyed() {
    QCOMPARE(window_->windowTitle(), QString("Strixel constant convertor"));
    QVERIFY(SourceEdit()->text().isEmpty());
    QVERIFY(DestinationEdit()->text().isEmpty());
    QVERIFY(ArrayNameEdit()->text().isEmpty());
    QVERIFY(LinearRadio()->isChecked());
    QVERIFY(!TwoDimensionalRadio()->isChecked());
    // Focus starts on the Linear radio button.
    QCOMPARE(QApplication::focusWidget(), LinearRadio());
    QVERIFY(!ConvertAction()->isEnabled());
    QVERIFY(!ConvertButton()->isEnabled());
    QCOMPARE(ConvertButton()->text(), QString("Convert"));
  }

  void convertFollowsBothFileFieldsAtEveryKeystroke_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("source only") << "a.bmp"
                                 << "" << false;
    QTest::newRow("destination only") << ""
                                      << "o.h" << false;
    QTest::newRow("both") << "a.bmp"
                          << "o.h" << true;
    // A field holding only a space counts as filled: the rule asks for non-empty text, not
    // non-blank text.
    QTest::newRow("a blank destination counts") << "a.bmp"
                                                << " " << true;
    QTest::newRow("a blank source counts") << " "
                                           << "o.h" << true;
  }
  void convertFollowsBothFileFieldsAtEveryKeystroke() {
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(bool, enabled);
    QTest::keyClicks(SourceEdit(), source);
    QTest::keyClicks(DestinationEdit(), destination);
    QTRY_COMPARE(ConvertButton()->isEnabled(), enabled);
    QCOMPARE(ConvertAction()->isEnabled(), enabled);
    // Typing in the file fields never fills the array name.
    QVERIFY(ArrayNameEdit()->text().isEmpty());
  }

  void takingTheLastCharacterAwayDisablesItAtOnce() {
    QTest::keyClicks(SourceEdit(), "a.bmp");
    QTest::keyClicks(DestinationEdit(), " ");
    QTRY_VERIFY(ConvertButton()->isEnabled());
    // Deleting the only character, a space, empties the destination, and Convert turns off again.
    QTest::keyClick(DestinationEdit(), Qt::Key_Backspace);
    QTRY_VERIFY(!ConvertButton()->isEnabled());
    QTest::keyClicks(DestinationEdit(), "o.h");
    QTRY_VERIFY(ConvertButton()->isEnabled());
    SourceEdit()->clear();
    QTRY_VERIFY(!ConvertButton()->isEnabled());
  }

  void theRuleRunsAgainRightBeforeExecuting() {
    PrepareConversion("a.bmp", "o.h");
    DestinationEdit()->setText("");  // no idle time in between
    // The button is still enabled because no idle update ran, so the click reaches the action. The
    // action must check the fields again, find the destination empty, show nothing and disable
    // itself.
    ConvertButton()->click();
    QVERIFY(gPresenter->plain.isEmpty());
    QVERIFY(!ConvertAction()->isEnabled());
  }

  void radioButtonsAreAPairAndOnlyTheCheckedOneIsATabStop() {
    Click(TwoDimensionalRadio());
    QVERIFY(TwoDimensionalRadio()->isChecked());
    QVERIFY(!LinearRadio()->isChecked());
    QCOMPARE(TwoDimensionalRadio()->focusPolicy(), Qt::StrongFocus);
    // Only the checked button takes tab focus. The unchecked one is ClickFocus, so Tab skips it.
    QCOMPARE(LinearRadio()->focusPolicy(), Qt::ClickFocus);
    Click(LinearRadio());
    QVERIFY(LinearRadio()->isChecked());
    QVERIFY(!TwoDimensionalRadio()->isChecked());
    LinearRadio()->setFocus();
    // From the Linear button, Tab visits the source, destination and array name fields in that
    // order.
    for (QWidget* next : {static_cast<QWidget*>(SourceEdit()), static_cast<QWidget*>(DestinationEdit()),
                          static_cast<QWidget*>(ArrayNameEdit())}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
  }

  void saveDialogDerivesTheArrayNameAfterAcceptAndCancel_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("destinationBefore");
    QTest::addColumn<QString>("destinationAfter");
    QTest::addColumn<QString>("arrayName");
    const QString chosen = QDir::temp().filePath("logo.small.h");
    // Accepted: the destination becomes the chosen path, and the array name is its file name
    // without the last suffix, so "logo.small.h" gives "logo.small".
    QTest::newRow("accepted") << chosen << "" << chosen << "logo.small";
    // Cancelled: the destination stays, yet the array name is derived again from it and replaces
    // the hand-typed name, so "/out/logo.h" gives "logo". An empty destination gives an empty
    // name.
    QTest::newRow("cancelled") << ""
                               << "/out/logo.h"
                               << "/out/logo.h"
                               << "logo";
    QTest::newRow("cancelled on an empty field") << ""
                                                 << ""
                                                 << ""
                                                 << "";
  }
  void saveDialogDerivesTheArrayNameAfterAcceptAndCancel() {
    QFETCH(QString, chosen);
    QFETCH(QString, destinationBefore);
    QFETCH(QString, destinationAfter);
    QFETCH(QString, arrayName);
    ScriptedDialog save;
    SaveDialog().setRunner(save.Runner());
    save.chosen = chosen;
    DestinationEdit()->setText(destinationBefore);
    ArrayNameEdit()->setText("typed_by_hand");
    Click(BrowseDestinationButton());
    QCOMPARE(DestinationEdit()->text(), destinationAfter);
    QCOMPARE(ArrayNameEdit()->text(), arrayName);
    // The save dialog's type list shows the bare filter names.
    QCOMPARE(save.shownFilters, (QStringList{"C header", "C file", "Text file"}));
  }

  void typingADestinationLeavesTheArrayName() {
    ArrayNameEdit()->setText("kept");
    QTest::keyClicks(DestinationEdit(), "/tmp/other.h");
    // Only the save dialog derives the array name; typing a path leaves the name as it was.
    QCOMPARE(ArrayNameEdit()->text(), QString("kept"));
  }

  void aDialogReopensOnTheNameLastAcceptedInIt() {
    TempFolder folder;
    const QString first = QString::fromStdString(folder.Write("first.bmp", MakeBmp(BlankDrawing(8, 8))));
    ScriptedDialog open;
    PictureDialog().setRunner(open.Runner());
    DestinationEdit()->setText("dest.h");
    ArrayNameEdit()->setText("name");

    // Trace of openedWith: run 0 opens on nothing and accepts first. Run 1 opens on first despite
    // the hand-typed source, and is cancelled with the third filter picked. Run 2 opens on first
    // with "All" selected again, since a cancel kept neither the name nor the filter. Run 3
    // accepts first with the second filter. Run 4 opens on first with "Bitmaps" selected. Index 3
    // is left unchecked.
    open.chosen = first;
    Click(BrowseSourceButton());
    QCOMPARE(SourceEdit()->text(), first);
    // Accepting a source picture leaves the destination and the array name alone.
    QCOMPARE(DestinationEdit()->text(), QString("dest.h"));
    QCOMPARE(ArrayNameEdit()->text(), QString("name"));
    QCOMPARE(open.shownFilters, (QStringList{"All (*.bmp;*.ico;*.emf;*.wmf)", "Bitmaps (*.bmp)", "Icons (*.ico)",
                                             "Enhanced Metafiles (*.emf)", "Metafiles (*.wmf)"}));

    QVERIFY(open.selectedFilter.startsWith("All ("));

    SourceEdit()->setText("/typed/by/hand.bmp");
    open.chosen.clear();
    open.filterToChoose = 3;
    Click(BrowseSourceButton());  // cancelled: neither name nor filter kept
    open.filterToChoose = 0;
    Click(BrowseSourceButton());
    QVERIFY(open.selectedFilter.startsWith("All ("));
    open.chosen = first;
    open.filterToChoose = 2;
    Click(BrowseSourceButton());
    open.filterToChoose = 0;
    Click(BrowseSourceButton());
    QVERIFY(open.selectedFilter.startsWith("Bitmaps ("));
    QCOMPARE(open.openedWith.value(0), QString());
    QCOMPARE(open.openedWith.value(1), first);
    QCOMPARE(open.openedWith.value(2), first);
    QCOMPARE(open.openedWith.value(4), first);
    QCOMPARE(SourceEdit()->text(), first);
  }

  // The file dialogs reach two of Qt's own widgets by name; this fails
  // first when a Qt release renames them.
  void theFileDialogsOwnWidgetsAreStillReachable() {
    QFileDialog dialog;
    // Qt's own child widgets exist only in the non-native dialog, so the native one is switched
    // off here.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({"C header (*.h)", "C file (*.c)"});
    QVERIFY(strixel::FileNameField(dialog) != nullptr);
    QComboBox* types = strixel::FilterList(dialog);
    QVERIFY(types != nullptr);
    QCOMPARE(types->count(), 2);
    QCOMPARE(types->itemText(1), QString("C file (*.c)"));
  }

  void previewShowsThePictureAndItsSize() {
    TempFolder folder;
    strixel::PicturePreview preview(nullptr);
    // The preview's children carry these object names, and the test finds them by name.
    const auto* size = preview.findChild<QLabel*>("PictureSize");
    QVERIFY(size != nullptr);
    preview.showFile(QString::fromStdString(folder.Write("wide.bmp", MakeBmp(BlankDrawing(300, 8)))));
    QCOMPARE(size->text(), QString("(300 x 8)"));
    auto* picture = preview.findChild<QLabel*>("Picture");
    QVERIFY(picture != nullptr);
    // A picture 300 pixels wide is shown 160 pixels wide.
    QCOMPARE(picture->pixmap().width(), 160);  // scaled to fit
    auto* button = preview.findChild<QPushButton*>("PreviewButton");
    QVERIFY(button->isEnabled());
    button->click();
    auto* window = preview.findChild<QDialog*>();
    QVERIFY(window != nullptr && window->isVisible());
    // A file that is not a picture gives "(None)" and a disabled preview button.
    preview.showFile(QString::fromStdString(folder.Write("text.bmp", std::string("not a picture"))));
    QCOMPARE(size->text(), QString("(None)"));
    QVERIFY(!button->isEnabled());
  }

  void pictureFiltersMatchInAnyLetterCase_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");
    QTest::newRow("lower case") << "logo.bmp" << true;
    QTest::newRow("upper case") << "LOGO.BMP" << true;
    QTest::newRow("mixed case, second pattern") << "Icon.Ico" << true;
    QTest::newRow("other extension") << "logo.png" << false;
    // Each pattern must match the whole name, so ".bmp" followed by ".txt" does not match.
    QTest::newRow("extension not last") << "logo.bmp.txt" << false;
  }
  void pictureFiltersMatchInAnyLetterCase() {
    QFETCH(QString, name);
    QFETCH(bool, matches);
    const auto entries = strixel::ParseFilter("All|*.bmp;*.ico|Bitmaps|*.bmp");
    QCOMPARE(entries.size(), 2);
    // Builds the "All" entry's name filter and splits it the way the platform dialog does, so the
    // rows check what the dialog itself would match.
    const QStringList patterns = QPlatformFileDialogHelperPatterns(strixel::NameFilterFor(entries[0], "All"));
    bool matched = false;
    for (const QString& pattern : patterns) {
      // A name matches if any one pattern matches; wildcardToRegularExpression anchors to the
      // whole string by default.
      matched |= QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern)).match(name).hasMatch();
    }
    QCOMPARE(matched, matches);
  }

  void convertsThroughTheWindowInBothForms_data() {
    QTest::addColumn<bool>("twoDimensional");
    QTest::addColumn<QString>("declaration");
    // In the expected text, the top-left mark of the 2-by-16 drawing shows as 0x01 in the first
    // byte and the bottom-right mark as 0x80 in the last byte. The two-dimensional form groups the
    // same four bytes in pairs. Lines end in CR LF.
    QTest::newRow("linear") << false << "static const char icon [] = { 0x01,0x00,\r\n  0x00,0x80 };\r\n";
    QTest::newRow("two-dimensional") << true
                                     << "static const char icon [2][2] = { {0x01,0x00},\r\n  {0x00,0x80} };\r\n";
  }
  void convertsThroughTheWindowInBothForms() {
    QFETCH(bool, twoDimensional);
    QFETCH(QString, declaration);
    TempFolder folder;
    strixel::testing::Drawing drawing = BlankDrawing(2, 16);
    drawing[0] = "#.";
    drawing[15] = ".#";
    const std::string destination = folder.Path("icon.h");
    PrepareConversion(folder.Write("icon.bmp", MakeBmp(drawing)), destination);
    ArrayNameEdit()->setText("icon");
    if (twoDimensional) Click(TwoDimensionalRadio());
    Click(ConvertButton());
    // Polls until the single "Converted" message has arrived, then reads the written file.
    QTRY_COMPARE(gPresenter->plain, QStringList{"Converted"});
    QCOMPARE(QString::fromStdString(ReadText(destination)), declaration);
  }

  void theSourceIsNeverItsOwnDestination() {
    TempFolder folder;
    const std::vector<std::uint8_t> bytes = MakeBmp(BlankDrawing(1, 8));
    const std::string source = folder.Write("n.bmp", bytes);
    // "./n.bmp" names the source by another spelling of the same path. The window must still see
    // it as the source, refuse, and leave the source's bytes unchanged.
    PrepareConversion(source, folder.Path("./n.bmp"));
    Click(ConvertButton());
    QTRY_COMPARE(gPresenter->plain, QStringList{"The destination is the source picture"});
    QCOMPARE(ReadText(source), std::string(bytes.begin(), bytes.end()));
  }

  void aFailedConversionLeavesTheWindowReady() {
    TempFolder folder;
    const std::string destination = folder.Write("out.h", std::string("old"));
    // A missing source reports the invalid-file message and leaves the old destination text in
    // place. Convert then comes back on, and a valid source converts to the same destination.
    PrepareConversion(folder.Path("missing.bmp"), destination);
    Click(ConvertButton());
    QTRY_COMPARE(gPresenter->plain, QStringList{"Invalid input file name or file is not valid bitmap"});
    QCOMPARE(ReadText(destination), std::string("old"));
    QTRY_VERIFY(ConvertButton()->isEnabled());
    SourceEdit()->setText(QString::fromStdString(folder.Write("ok.bmp", MakeBmp(BlankDrawing(1, 8)))));
    Click(ConvertButton());
    QTRY_COMPARE(gPresenter->plain.last(), QString("Converted"));
  }

  void noKeyEverRunsTheConversion_data() {
    // One row per focusable field, each named by its layout object name.
    QTest::addColumn<const StoredControl*>("focused");
    for (const StoredControl* control : {&kConverterLayout.linearRadio, &kConverterLayout.sourceEdit,
                                         &kConverterLayout.destinationEdit, &kConverterLayout.arrayNameEdit}) {
      QTest::newRow(control->objectName) << control;
    }
  }
  void noKeyEverRunsTheConversion() {
    QFETCH(const StoredControl*, focused);
    TempFolder folder;
    PrepareConversion(folder.Write("ok.bmp", MakeBmp(BlankDrawing(1, 8))), folder.Path("out.h"));
    QWidget* widget = Find<QWidget>(*focused);
    widget->setFocus();
    // Return, Enter, Space, C, Escape and Alt+C, pressed in the focused field, must start no
    // conversion.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_C, Qt::Key_Escape}) {
      QTest::keyClick(widget, key);
    }
    QTest::keyClick(widget, Qt::Key_C, Qt::AltModifier);
    QVERIFY(gPresenter->plain.isEmpty());
    for (const SpeedButton* button : {ConvertButton(), BrowseSourceButton(), BrowseDestinationButton()}) {
      // The three speed buttons never take focus, so no key can press them.
      QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }
  }

  void windowIsPlacedAndFramedAsStored() {
    const windowparts::StoredWindow& stored = kConverterLayout.window;
    QCOMPARE(window_->objectName(), QString(stored.objectName));
    QCOMPARE(window_->windowTitle(), QString(stored.caption));
    // Size, minimum and maximum agree, so the window cannot be resized, and the window shows no
    // minimize or maximize button.
    QCOMPARE(window_->size(), stored.clientSize);
    QCOMPARE(window_->minimumSize(), stored.clientSize);
    QCOMPARE(window_->maximumSize(), stored.clientSize);
    QCOMPARE(window_->pos(), stored.topLeft);
    QVERIFY(!(window_->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window_->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(window_->font().pixelSize(), 11);
    QCOMPARE(window_->font().families().value(0), QString("MS Sans Serif"));
  }

  void controlsStandWhereTheLayoutPlacesThem_data() {
    QTest::addColumn<const StoredControl*>("stored");
    const ConverterLayout& layout = kConverterLayout;
    for (const StoredControl* control :
         {&layout.sourceLabel, &layout.destinationLabel, &layout.arrayNameLabel, &layout.sourceEdit,
          &layout.destinationEdit, &layout.arrayNameEdit, &layout.browseSourceButton, &layout.browseDestinationButton,
          &layout.linearRadio, &layout.twoDimensionalRadio, &layout.separator, &layout.convertButton}) {
      QTest::newRow(control->objectName) << control;
    }
  }
  void controlsStandWhereTheLayoutPlacesThem() {
    QFETCH(const StoredControl*, stored);
    QWidget* control = Find<QWidget>(*stored);
    // kSizeFollowsText in a layout entry means only the position is stored; the control must then
    // take its size hint.
    if (stored->geometry.size() == windowparts::kSizeFollowsText) {
      QCOMPARE(control->pos(), stored->geometry.topLeft());
      QCOMPARE(control->size(), control->sizeHint());
    } else {
      QCOMPARE(control->geometry(), stored->geometry);
    }
    if (auto* label = qobject_cast<QLabel*>(control)) QCOMPARE(label->text(), QString(stored->text));
    // The Convert button's caption is left out of this text check.
    if (auto* button = qobject_cast<QAbstractButton*>(control); button && button != ConvertButton()) {
      QCOMPARE(button->text(), QString(stored->text));
    }
  }

  void theSeparatorIsAnEtchedLineAlongItsBottom() {
    const QImage window = window_->grab().toImage();
    const QPalette& colours = window_->palette();
    const QRect separator = kConverterLayout.separator.geometry;
    for (const int x : {separator.left(), separator.center().x(), separator.right()}) {
      // The etched line is the separator's two bottom pixel rows, Dark above Light. The row above
      // them must still show the plain Button colour.
      QCOMPARE(window.pixel(x, separator.bottom() - 1), colours.color(QPalette::Dark).rgb());
      QCOMPARE(window.pixel(x, separator.bottom()), colours.color(QPalette::Light).rgb());
    }
    QCOMPARE(window.pixel(separator.center().x(), separator.bottom() - 2), colours.color(QPalette::Button).rgb());
  }

  // One data row per installed form font.
  void textsFitTheirControlsInEveryFormFont_data() { windowparts::testing::AddInstalledFormFontRows(); }
  void textsFitTheirControlsInEveryFormFont() {
    QFETCH(QString, family);
    // The list is joined with " | " so a failure names every text that overflows; an empty result
    // means all texts fit.
    QCOMPARE(windowparts::testing::TextsThatDoNotFit(*window_, family).join(" | "), QString());
  }

  void buttonsShowTheirPicturesAndTheGreyedOneWhileDisabled() {
    for (const SpeedButton* button : {ConvertButton(), BrowseSourceButton(), BrowseDestinationButton()}) {
      QCOMPARE(button->picture().normal.size(), QSize(16, 16));
      QCOMPARE(button->picture().disabled.size(), QSize(16, 16));
    }
    const auto pictureArea = [this] { return ConvertButton()->grab().toImage().copy(ConvertButton()->pictureRect()); };
    // The disabled picture is captured first. Once both fields are filled and Convert is enabled,
    // the same area must differ.
    const QImage greyed = pictureArea();
    PrepareConversion("a.bmp", "a.h");
    QVERIFY(pictureArea() != greyed);
  }

  void aNormalPictureShowsNoProgressAndTheMessageFollows() {
    TempFolder folder;
    int dialogsShown = 0;
    connect(&Conversion(), &strixel::BackgroundConversion::progressDialogShown, this,
            [&dialogsShown] { ++dialogsShown; });
    PrepareConversion(folder.Write("ok.bmp", MakeBmp(BlankDrawing(8, 8))), folder.Path("out.h"));
    Click(ConvertButton());
    // Compared without waiting: for a small picture, the conversion and its message have finished
    // by the time the click returns. No progress dialog appeared and no override cursor is left.
    QCOMPARE(gPresenter->plain, QStringList{"Converted"});
    QCOMPARE(dialogsShown, 0);
    QVERIFY(!Conversion().isRunning());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  void cancelOnABigPictureLeavesTheOldFileAndNoOther() {
    TempFolder folder;
    // A picture large enough that the conversion is still running when the progress dialog shows,
    // which with the delay at zero is at once.
    const std::string source = WriteBlankPicture(folder, "big.bmp", 16384, 16384);
    const std::string destination = folder.Write("out.h", std::string("old"));
    strixel::BackgroundConversion& conversion = Conversion();
    conversion.setDialogDelay(std::chrono::milliseconds(0));
    QStringList typedMeanwhile;
    // The handler runs while the conversion is under way, and has finished by the time the click
    // returns.
    connect(&conversion, &strixel::BackgroundConversion::progressDialogShown, this,
            [this, &typedMeanwhile](QProgressDialog* dialog) {
              // Nothing typed or clicked reaches the window while it works.
              QTest::keyClicks(ArrayNameEdit(), "typed");
              QTest::mouseClick(TwoDimensionalRadio(), Qt::LeftButton);
              typedMeanwhile << ArrayNameEdit()->text() << (TwoDimensionalRadio()->isChecked() ? "2D" : "linear");
              QVERIFY(dialog->isModal());
              QVERIFY(QApplication::overrideCursor() != nullptr);
              // Clicks the dialog's button, which cancels the conversion.
              QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
            });
    PrepareConversion(source, destination);
    Click(ConvertButton());
    // The modal dialog kept the typing and the click from the window: the name stayed empty and
    // Linear stayed checked.
    QCOMPARE(typedMeanwhile, (QStringList{"", "linear"}));
    QVERIFY(gPresenter->plain.isEmpty());
    QCOMPARE(ReadText(destination), std::string("old"));
    // After a cancel the checks are: no message, the old destination intact, no leftover temporary
    // file, no progress dialog left, and Convert enabled again.
    QCOMPARE(OtherFiles(folder, {"big.bmp", "out.h"}), QStringList());
    QVERIFY(window_->findChildren<QProgressDialog*>().isEmpty());
    QTRY_VERIFY(ConvertButton()->isEnabled());
  }

  void anInterruptMidWriteLeavesTheOldFileAndEndsBySignal_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
  }
  void anInterruptMidWriteLeavesTheOldFileAndEndsBySignal() {
    QFETCH(int, signalNumber);
    TempFolder folder;
    // The child gets the folder, the source and the destination. It also gets the signal, which is
    // sent once the predicate sees any file besides these two, that is, the temporary file being
    // written.
    const std::string source = WriteBlankPicture(folder, "big.bmp", 24576, 24576);
    const std::string destination = folder.Write("out.h", std::string("old"));
    const strixel::testing::InterruptedChild child = strixel::testing::RunInterruptedChild(
        QString::fromStdString(folder.Path("")), {QString::fromStdString(source), QString::fromStdString(destination)},
        signalNumber, [&folder] {
          return !OtherFiles(folder, {"big.bmp", "out.h"}).isEmpty();
        });
    QVERIFY2(child.signalled, "the temporary file never appeared");
    // The child must end by the signal itself: a crash exit whose code is the signal number. The
    // old destination must be kept and the temporary file removed.
    QCOMPARE(child.exitStatus, QProcess::CrashExit);
    QCOMPARE(child.exitCode, signalNumber);
    QCOMPARE(ReadText(destination), std::string("old"));
    QCOMPARE(OtherFiles(folder, {"big.bmp", "out.h"}), QStringList());
  }
};

int main(int argc, char** argv) {
  // Runs the test class through RunWindowTests, which receives gPresenter for the tests to use.
  return windowparts::testing::RunWindowTests<ConverterWindowTest>(argc, argv, gPresenter);
}

#include "converter_window_test.moc"

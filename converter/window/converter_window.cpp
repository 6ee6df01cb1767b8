/*
 * Builds the converter form from kConverterLayout and runs one conversion per Convert command. An
 * idle update re-applies the Convert rule to the two file fields, and the button mirrors the
 * action's caption and enabled state. A click re-checks the rule, then triggers convert(), which
 * reads the fields in the locale encoding and runs ConvertPicture through BackgroundConversion. It
 * shows the outcome's message unless the run was cancelled. An interrupt during a run is
 * remembered, cancels the work, and is acted on once run() returns.
 */
#include "converter_window.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <string>

#include "array_name.h"
#include "background_conversion.h"
#include "bottom_line_bevel.h"
#include "classic_style.h"
#include "conversion.h"
#include "convert_command.h"
#include "converter_layout.h"
#include "dropped_files.h"
#include "file_dialogs.h"
#include "idle_update.h"
#include "interrupts.h"
#include "path_rules.h"
#include "speed_button.h"

// Resources of a static library are registered by hand, outside any namespace.
static void RegisterStrixelResources() { Q_INIT_RESOURCE(strixel); }

namespace strixel {
namespace {

// Pairs of description and pattern, separated by '|'.
const char kSaveFilter[] = "C header|*.h|C file|*.c|Text file|*.txt";
const char kSaveDefaultSuffix[] = "h";
const char kConvertPicture[] = ":/strixel/convert.bmp";
const char kFolderPicture[] = ":/strixel/folder.bmp";

// The window's text fields hold file names in the user's locale encoding.
std::string LocalText(const QLineEdit* edit) { return edit->text().toLocal8Bit().toStdString(); }

}  // namespace

// Resources are registered first because the button pictures are loaded from ":/strixel" paths.
// Controls must exist before they are placed and connected.
ConverterWindow::ConverterWindow(windowparts::MessagePresenter& messagePresenter, QWidget* parent)
    : QWidget(parent), presenter(messagePresenter) {
  RegisterStrixelResources();
  windowparts::ApplyStoredWindow(*this, kConverterLayout.window);
  createControls();
  placeControls();
  connectControls();
  setAcceptDrops(true);
}

void ConverterWindow::createControls() {
  const ConverterLayout& layout = kConverterLayout;
  sourceLabel = new QLabel(layout.sourceLabel.text, this);
  destinationLabel = new QLabel(layout.destinationLabel.text, this);
  arrayNameLabel = new QLabel(layout.arrayNameLabel.text, this);
  sourceEdit = new QLineEdit(this);
  destinationEdit = new QLineEdit(this);
  arrayNameEdit = new QLineEdit(this);
  browseSourceButton = new windowparts::SpeedButton(this);
  browseDestinationButton = new windowparts::SpeedButton(this);
  linearRadio = new QRadioButton(layout.linearRadio.text, this);
  twoDimensionalRadio = new QRadioButton(layout.twoDimensionalRadio.text, this);
  separator = new BottomLineBevel(this);
  convertButton = new windowparts::SpeedButton(this);
  convertAction = new QAction(layout.convertAction.text, this);
  convertAction->setObjectName(layout.convertAction.objectName);
  pictureDialog = new FileDialog(FileDialog::Kind::OpenPicture, this);
  pictureDialog->setObjectName(layout.pictureDialog.objectName);
  saveDialog = new FileDialog(FileDialog::Kind::Save, this);
  saveDialog->setObjectName(layout.saveDialog.objectName);
  // Whenever idle updates run, the callback re-applies the enabled rule to the Convert action.
  idleUpdate = new IdleUpdate(
      *this, [this] { updateConvertAction(); }, this);
  idleUpdate->setObjectName(layout.idleUpdate.objectName);
  conversion = new BackgroundConversion(*this);

  // Linear is checked before placement, so MakeOnlyTheCheckedOneATabStop later picks it as the tab
  // stop.
  linearRadio->setChecked(true);
  pictureDialog->setFilter(QString::fromStdString(PictureFileFilter()));
  saveDialog->setFilter(kSaveFilter);
  saveDialog->setDefaultSuffix(kSaveDefaultSuffix);
  const windowparts::TwoImagePicture folder = windowparts::LoadTwoImagePicture(kFolderPicture);
  browseSourceButton->setPicture(folder);
  browseDestinationButton->setPicture(folder);
  browseSourceButton->setText(layout.browseSourceButton.text);
  browseDestinationButton->setText(layout.browseDestinationButton.text);
  convertButton->setPicture(windowparts::LoadTwoImagePicture(kConvertPicture));
}

void ConverterWindow::placeControls() {
  const ConverterLayout& layout = kConverterLayout;
  windowparts::PlaceStoredControl(*sourceLabel, layout.sourceLabel);
  windowparts::PlaceStoredControl(*destinationLabel, layout.destinationLabel);
  windowparts::PlaceStoredControl(*arrayNameLabel, layout.arrayNameLabel);
  windowparts::PlaceStoredControl(*sourceEdit, layout.sourceEdit);
  windowparts::PlaceStoredControl(*destinationEdit, layout.destinationEdit);
  windowparts::PlaceStoredControl(*arrayNameEdit, layout.arrayNameEdit);
  windowparts::PlaceStoredControl(*browseSourceButton, layout.browseSourceButton);
  windowparts::PlaceStoredControl(*browseDestinationButton, layout.browseDestinationButton);
  windowparts::PlaceStoredControl(*linearRadio, layout.linearRadio);
  windowparts::PlaceStoredControl(*twoDimensionalRadio, layout.twoDimensionalRadio);
  windowparts::PlaceStoredControl(*separator, layout.separator);
  windowparts::PlaceStoredControl(*convertButton, layout.convertButton);
  // The separator spans y 48 to 89, over the array name edit (56 to 77) and both radios (60 to
  // 77). Lowering it keeps those controls on top and clickable.
  separator->lower();

  setTabOrder(linearRadio, twoDimensionalRadio);
  setTabOrder(twoDimensionalRadio, sourceEdit);
  setTabOrder(sourceEdit, destinationEdit);
  setTabOrder(destinationEdit, arrayNameEdit);
  windowparts::MakeOnlyTheCheckedOneATabStop({linearRadio, twoDimensionalRadio});
}

void ConverterWindow::connectControls() {
  connect(browseSourceButton, &QAbstractButton::clicked, this, &ConverterWindow::chooseSource);
  connect(browseDestinationButton, &QAbstractButton::clicked, this, &ConverterWindow::chooseDestination);
  connect(convertAction, &QAction::triggered, this, &ConverterWindow::convert);
  // The button takes its caption and enabled state from the action, and a
  // click runs the command.
  const auto followAction = [this] {
    convertButton->setText(convertAction->text());
    convertButton->setEnabled(convertAction->isEnabled());
  };
  // The changed signal fires only on later changes, so the button is synced once here.
  followAction();
  connect(convertAction, &QAction::changed, convertButton, followAction);
  connect(convertButton, &QAbstractButton::clicked, this, &ConverterWindow::runConvertCommand);
}

void ConverterWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Focus goes to the linear radio on the first show only; later shows keep whatever had focus.
  if (!activated) {
    activated = true;
    linearRadio->setFocus(Qt::ActiveWindowFocusReason);
  }
}

void ConverterWindow::dragEnterEvent(QDragEnterEvent* event) { AcceptFileDrag(*event); }

void ConverterWindow::dropEvent(QDropEvent* event) {
  const QStringList files = TakeDroppedFiles(*event);
  // A drop that yields no files emits nothing.
  if (!files.isEmpty()) emit picturesDropped(files);
}

void ConverterWindow::updateConvertAction() {
  // Only emptiness is tested, so the encoding used here does not matter; a single blank counts as
  // filled.
  convertAction->setEnabled(IsConvertEnabled(sourceEdit->text().toStdString(), destinationEdit->text().toStdString()));
}

void ConverterWindow::chooseSource() {
  if (pictureDialog->exec(this)) sourceEdit->setText(pictureDialog->fileName());
}

void ConverterWindow::chooseDestination() {
  if (saveDialog->exec(this)) destinationEdit->setText(saveDialog->fileName());
  // Derived after a cancel too, from whatever the field holds now.
  arrayNameEdit->setText(QString::fromLocal8Bit(DeriveArrayName(LocalText(destinationEdit), paths::kSeparators)));
}

void ConverterWindow::runConvertCommand() {
  // The rule is applied again right before the command runs.
  updateConvertAction();
  if (convertAction->isEnabled()) convertAction->trigger();
}

void ConverterWindow::convert() {
  const std::string source = LocalText(sourceEdit);
  const std::string destination = LocalText(destinationEdit);
  const std::string arrayName = LocalText(arrayNameEdit);
  const ArrayForm form = linearRadio->isChecked() ? ArrayForm::Linear : ArrayForm::TwoDimensional;
  // Idle updates stay paused while run() waits in its nested event loop, and resume afterwards.
  idleUpdate->setPaused(true);
  const ConversionOutcome outcome = conversion->run(
      [&](ConversionProgress& progress) { return ConvertPicture(source, destination, arrayName, form, &progress); });
  idleUpdate->setPaused(false);
  // An interrupt that arrived during the run is acted on here, after the work has been cancelled
  // and joined.
  if (pendingInterrupt) EndAsInterrupted(*pendingInterrupt);
  // A cancelled run shows no message.
  if (outcome.result == ConversionResult::Cancelled) return;
  presenter.ShowPlainMessage(QString::fromLocal8Bit(outcome.message));
}

// With nothing running, the interrupt is acted on at once. Otherwise it is recorded and the
// conversion is cancelled, so convert() acts on it after run() returns.
void ConverterWindow::endOnInterrupt(int signalNumber) {
  if (!conversion->isRunning()) EndAsInterrupted(signalNumber);
  pendingInterrupt = signalNumber;
  conversion->cancel();
}

}  // namespace strixel

/*
 * Builds the converter window in code from stored form data: fixed positions and sizes in 96-dpi
 * pixels, object names matching the member names, and handlers connected to the buttons and the
 * action. ActionList1's update callback decides from the two file fields whether Convert is
 * enabled, and the Convert button mirrors the action's caption and state. Browsing for a
 * destination also derives the array name from it. Convert passes the fields' text, in the
 * system's 8-bit encoding, to ConvertPicture and shows the outcome's message.
 */
#include "form_main.h"

#include <QPainter>

#include "array_name.h"
#include "conversion.h"
#include "convert_command.h"
#include "form_kit.h"
#include "path_rules.h"

// Resources of a static library are registered by hand, outside any namespace.
static void RegisterStrixelResources() { Q_INIT_RESOURCE(strixel); }

namespace strixel {

TForm_Main* Form_Main = nullptr;

namespace {

// The window as stored, in pixels at 96 dots per inch.
constexpr QPoint kWindowTopLeft(53, 149);
// Passed with the caption and top-left to ApplyStoredForm; every control below is placed in these
// same 96-dpi pixels.
constexpr QSize kClientSize(572, 124);
const char kCaption[] = "Strixel constant convertor";
// Each pair is a shown name and its ';'-separated patterns; the first entry gathers all four
// kinds.
const char kPictureFilter[] =
    "All|*.bmp;*.ico;*.emf;*.wmf|Bitmaps|*.bmp|Icons|*.ico|Enhanced Metafiles|*.emf|Metafiles|*.wmf";
const char kSaveFilter[] = "C header|*.h|C file|*.c|Text file|*.txt";
// Given without a dot; the save dialog appends it to a name typed with no suffix.
const char kSaveDefaultExt[] = "h";

}  // namespace

// Two one-pixel lines on the widget's last two rows, dark above light, so the bevel shows only
// along its lower edge.
void BottomLineBevel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int bottom = height() - 1;
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawLine(0, bottom - 1, width() - 1, bottom - 1);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawLine(0, bottom, width() - 1, bottom);
}

TForm_Main::TForm_Main(formkit::MessagePresenter& presenter, QWidget* parent) : QWidget(parent), presenter_(presenter) {
  // Registered before CreateControls, whose glyphs are loaded from ":/strixel/..." resource paths.
  RegisterStrixelResources();
  setObjectName("Form_Main");
  formkit::ApplyStoredForm(*this, kCaption, kWindowTopLeft, kClientSize);
  // The order matters: controls must exist before PlaceControls positions them and BindHandlers
  // connects them.
  CreateControls();
  PlaceControls();
  BindHandlers();
}

void TForm_Main::CreateControls() {
  Label1 = new QLabel("Source Bitmap", this);
  Label2 = new QLabel("Destignation C -file", this);
  rb_Linear = new QRadioButton("Linear array", this);
  rb_2D = new QRadioButton("2-dimensional array", this);
  Bevel = new BottomLineBevel(this);
  sb_Convert = new formkit::SpeedButton(this);
  ed_Source = new QLineEdit(this);
  ed_Destignation = new QLineEdit(this);
  SpeedButton2 = new formkit::SpeedButton(this);
  SpeedButton3 = new formkit::SpeedButton(this);
  OpenPictureDialog = new FileDialog(FileDialog::Kind::OpenPicture, this);
  SaveDialog = new FileDialog(FileDialog::Kind::Save, this);
  ActionList1 = new ActionList(*this, this);
  aConvert = new QAction("Convert", this);
  ed_ArrName = new QLineEdit(this);
  Label3 = new QLabel("Array variable name", this);

  // names and components must keep the same order and count; each object gets the name at its own
  // index.
  const char* names[] = {"Label1",       "Label2",       "rb_Linear",         "rb_2D",
                         "Bevel",        "sb_Convert",   "ed_Source",         "ed_Destignation",
                         "SpeedButton2", "SpeedButton3", "OpenPictureDialog", "SaveDialog",
                         "ActionList1",  "aConvert",     "ed_ArrName",        "Label3"};
  QObject* components[] = {
      Label1,       Label2,       rb_Linear,         rb_2D,      Bevel,       sb_Convert, ed_Source,  ed_Destignation,
      SpeedButton2, SpeedButton3, OpenPictureDialog, SaveDialog, ActionList1, aConvert,   ed_ArrName, Label3};
  for (std::size_t i = 0; i < std::size(names); ++i) components[i]->setObjectName(names[i]);

  // Linear is the default form; this must come before PlaceControls, which makes only the checked
  // radio a tab stop.
  rb_Linear->setChecked(true);
  OpenPictureDialog->SetFilter(kPictureFilter);
  SaveDialog->SetFilter(kSaveFilter);
  SaveDialog->SetDefaultExt(kSaveDefaultExt);
  const formkit::TwoImageGlyph folder = formkit::LoadTwoImageGlyph(":/strixel/folder.bmp");
  SpeedButton2->SetGlyph(folder);
  SpeedButton3->SetGlyph(folder);
  SpeedButton2->setText("...");
  SpeedButton3->setText("...");
  sb_Convert->SetGlyph(formkit::LoadTwoImageGlyph(":/strixel/convert.bmp"));
  // Registering the action lets ActionList1's update callback be asked about it.
  ActionList1->Add(aConvert);
}

void TForm_Main::PlaceControls() {
  const auto label = [](QLabel* control, int left, int top) {
    control->move(left, top);
    control->adjustSize();  // a label's size follows its text
  };
  label(Label1, 8, 11);
  label(Label2, 8, 36);
  label(Label3, 8, 60);
  ed_Source->setGeometry(112, 8, 409, 21);
  ed_Destignation->setGeometry(112, 32, 409, 21);
  ed_ArrName->setGeometry(112, 56, 193, 21);
  SpeedButton2->setGeometry(528, 7, 41, 22);
  SpeedButton3->setGeometry(528, 31, 41, 22);
  rb_Linear->setGeometry(336, 60, 113, 17);
  rb_2D->setGeometry(456, 60, 113, 17);
  // The bevel spans y 48 to 88 and is lowered beneath the controls it overlaps; its lines land at
  // y 87 and 88, between the array-name row ending at 77 and the Convert button at 97.
  Bevel->setGeometry(0, 48, 569, 41);
  Bevel->lower();
  sb_Convert->setGeometry(8, 97, 121, 22);

  // Keyboard order runs from the radios to the source, destination and array-name fields.
  setTabOrder(rb_Linear, rb_2D);
  setTabOrder(rb_2D, ed_Source);
  setTabOrder(ed_Source, ed_Destignation);
  setTabOrder(ed_Destignation, ed_ArrName);
  // The two radios act as one tab stop, the checked one, like a radio group.
  formkit::MakeOnlyTheCheckedOneATabStop({rb_Linear, rb_2D});
}

void TForm_Main::BindHandlers() {
  connect(SpeedButton2, &QAbstractButton::clicked, this, [this] { SpeedButton2Click(SpeedButton2); });
  connect(SpeedButton3, &QAbstractButton::clicked, this, [this] { SpeedButton3Click(SpeedButton3); });
  ActionList1->SetOnUpdate([this](QAction* Action, bool& Handled) { ActionList1Update(Action, Handled); });
  connect(aConvert, &QAction::triggered, this, [this] { aConvertExecute(aConvert); });
  // The button takes its caption and enabled state from the action, and a
  // click executes the action.
  const auto follow = [this] {
    sb_Convert->setText(aConvert->text());
    sb_Convert->setEnabled(aConvert->isEnabled());
  };
  // Run once so the button matches the action before any change is signalled.
  follow();
  connect(aConvert, &QAction::changed, sb_Convert, follow);
  // A click goes through ActionList1->Execute rather than calling aConvertExecute directly.
  connect(sb_Convert, &QAbstractButton::clicked, this, [this] { ActionList1->Execute(aConvert); });
}

void TForm_Main::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Focus is set only on the first show, so later shows leave the focus where it was.
  if (!activated_) {
    activated_ = true;
    rb_Linear->setFocus(Qt::ActiveWindowFocusReason);
  }
}

void TForm_Main::SpeedButton2Click(QObject*) {
  // A cancel leaves the source field as it was.
  if (OpenPictureDialog->Execute(this)) ed_Source->setText(OpenPictureDialog->FileName());
}

void TForm_Main::ActionList1Update(QAction* Action, bool& Handled) {
  // Other actions are left untouched, with Handled unchanged.
  if (Action != aConvert) return;
  aConvert->setEnabled(IsConvertEnabled(ed_Source->text().toStdString(), ed_Destignation->text().toStdString()));
  Handled = true;
}

void TForm_Main::SpeedButton3Click(QObject*) {
  if (SaveDialog->Execute(this)) ed_Destignation->setText(SaveDialog->FileName());
  // Derived after a cancel too, from whatever the field holds now.
  const std::string destination = ed_Destignation->text().toLocal8Bit().toStdString();
  // Whatever array name was typed is replaced each time this button is used, whether the dialog
  // was accepted or not.
  ed_ArrName->setText(QString::fromLocal8Bit(DeriveArrayName(destination, paths::kSeparators)));
}

void TForm_Main::aConvertExecute(QObject*) {
  // The form follows the radios: Linear while rb_Linear is checked, otherwise TwoDimensional.
  const ConversionOutcome outcome = ConvertPicture(
      ed_Source->text().toLocal8Bit().toStdString(), ed_Destignation->text().toLocal8Bit().toStdString(),
      ed_ArrName->text().toLocal8Bit().toStdString(),
      rb_Linear->isChecked() ? ArrayForm::Linear : ArrayForm::TwoDimensional);
  // Only the outcome's message is used, shown as a plain message whatever the outcome.
  presenter_.ShowPlainMessage(QString::fromLocal8Bit(outcome.message));
}

}  // namespace strixel

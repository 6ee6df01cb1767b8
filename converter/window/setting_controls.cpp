/*
 * Builds the workbench's editing widget for one settings row, choosing the builder by the row's
 * control kind. Each widget is paired with two closures: one turns the widget's state into the
 * row's string value and the other turns a value back into widget state. Every builder returns the
 * row, the widget parented to the caller's parent, and a null label, so the caller supplies and
 * places any label. The closures hold raw widget pointers, so they are usable only while those
 * widgets live.
 */
#include "setting_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <string_view>

#include "local_text.h"

namespace strixel {
namespace {

// Reads "1" when checked and an empty string when not. Writing any non-empty string, "0" included,
// checks the box.
SettingControl FlagControl(const SettingRow& row, QWidget* parent) {
  auto* box = new QCheckBox(Utf8(row.label), parent);
  return {&row, box, nullptr, [box] { return std::string(box->isChecked() ? "1" : ""); },
          [box](const std::string& value) { box->setChecked(!value.empty()); }};
}

SettingControl ChoiceControl(const SettingRow& row, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  for (const SettingChoice& choice : row.choices) {
    combo->addItem(Utf8(choice.shown), Utf8(choice.value));
  }
  return {&row, combo, nullptr, [combo] { return combo->currentData().toString().toStdString(); },
          [combo](const std::string& value) {
            // findData gives -1 for a value that no item carries, and max turns that into index 0.
            // So writing "x" to a row without an "x" choice selects the first choice.
            combo->setCurrentIndex(std::max(0, combo->findData(QString::fromStdString(value))));
          }};
}

SettingControl TextControl(const SettingRow& row, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setPlaceholderText(Utf8(row.placeholder));
  return {&row, edit, nullptr, [edit] { return Local(edit->text()); },
          [edit](const std::string& value) { edit->setText(Local(value)); }};
}

// A count that may be left unset: the spin box's lowest value stands for
// "not given".
SettingControl CountControl(const SettingRow& row, QWidget* parent) {
  auto* spin = new QSpinBox(parent);
  // -1 is the "not given" value, shown as "-" by the special value text. It reads as an empty
  // string, and an empty value writes back -1. Text that toInt cannot parse writes 0.
  spin->setRange(-1, 0x7FFFFFFF);
  spin->setSpecialValueText("-");
  return {
      &row, spin, nullptr, [spin] { return spin->value() < 0 ? std::string() : std::to_string(spin->value()); },
      [spin](const std::string& value) { spin->setValue(value.empty() ? -1 : QString::fromStdString(value).toInt()); }};
}

// A slider for the threshold and a box that leaves it to Otsu's method.
SettingControl ThresholdControl(const SettingRow& row, QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* slider = new QSlider(Qt::Horizontal, holder);
  auto* number = new QLabel(holder);
  auto* otsu = new QCheckBox(QCoreApplication::translate("SettingControls", "Otsu"), holder);
  slider->setObjectName(Utf8(row.option));
  // The slider is named after the row's option and the box after that name plus "-auto", so both
  // can be found by name.
  otsu->setObjectName(slider->objectName() + "-auto");
  otsu->setToolTip(QCoreApplication::translate("SettingControls", "Let Otsu's method choose the threshold"));
  slider->setRange(0, 255);
  // Reserves the width of four digits, so the label keeps its size as the value moves between one
  // and three digits.
  number->setMinimumWidth(number->fontMetrics().horizontalAdvance("2550"));
  auto* layout = new QHBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(slider, 1);
  layout->addWidget(number);
  layout->addWidget(otsu);
  // Shows the slider's value beside it and greys the slider while Otsu is checked. It runs on
  // either change, and once right away so the first display is right before any signal fires.
  const auto follow = [slider, number, otsu] {
    number->setText(QString::number(slider->value()));
    slider->setEnabled(!otsu->isChecked());
  };
  QObject::connect(slider, &QSlider::valueChanged, number, follow);
  QObject::connect(otsu, &QCheckBox::toggled, number, follow);
  follow();
  return {&row, holder, nullptr,
          [slider, otsu] { return otsu->isChecked() ? std::string("auto") : std::to_string(slider->value()); },
          [slider, otsu](const std::string& value) {
            // "auto" checks the box and leaves the slider where it was. An empty value unchecks
            // the box and also leaves the slider. A number unchecks the box and moves the slider,
            // clamped by the slider's 0 to 255 range.
            otsu->setChecked(value == "auto");
            if (value != "auto" && !value.empty()) slider->setValue(QString::fromStdString(value).toInt());
          }};
}

}  // namespace

SettingControl ControlFor(const SettingRow& row, QWidget* parent) {
  switch (row.control) {
    case SettingControlKind::Flag: return FlagControl(row, parent);
    case SettingControlKind::Choice: return ChoiceControl(row, parent);
    case SettingControlKind::Text: return TextControl(row, parent);
    case SettingControlKind::Count: return CountControl(row, parent);
    case SettingControlKind::Threshold: return ThresholdControl(row, parent);
  }
  // Reached only for a kind outside the listed ones, which then gets a plain text edit.
  return TextControl(row, parent);
}

}  // namespace strixel

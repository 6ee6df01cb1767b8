/*
 * Offers a choice of export format, font name and characters, and shows the result before anything
 * is written. Every change to the three fields runs writeAgain. writeAgain picks the glyphs with
 * FontToExport, encodes them with ExportBytes and keeps the bytes, or the problem, in written_.
 * The label then shows the byte count or the reason, and the Ok button is enabled only when there
 * is no problem.
 */
#include "export_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace glyphwright {

// font_ is a reference, so the font must outlive the dialog.
ExportDialog::ExportDialog(const InkFont& font, QWidget* parent)
    : QDialog(parent),
      font_(font),
      formatBox_(new QComboBox),
      nameEdit_(new QLineEdit(QString::fromStdString(font.name))),
      charsEdit_(new QLineEdit),
      outcomeLabel_(new QLabel),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)) {
  setObjectName("ExportDialog");
  setWindowTitle(tr("Export Font"));
  // Items are added in FontExportFormats order, so the combo index selects the format in format().
  for (const FontFormat* format : FontExportFormats()) {
    formatBox_->addItem(QString::fromUtf8(format->name.data(), static_cast<qsizetype>(format->name.size())));
  }
  charsEdit_->setPlaceholderText(tr("every glyph; or e.g. 32-126,0xB0"));
  outcomeLabel_->setObjectName("ExportOutcome");
  outcomeLabel_->setWordWrap(true);
  buttons_->button(QDialogButtonBox::Ok)->setText(tr("Export..."));
  auto* form = new QFormLayout(this);
  form->addRow(tr("&Format:"), formatBox_);
  form->addRow(tr("&Name:"), nameEdit_);
  form->addRow(tr("&Characters:"), charsEdit_);
  form->addRow(outcomeLabel_);
  form->addRow(buttons_);
  connect(formatBox_, &QComboBox::currentIndexChanged, this, &ExportDialog::writeAgain);
  connect(nameEdit_, &QLineEdit::textChanged, this, &ExportDialog::writeAgain);
  connect(charsEdit_, &QLineEdit::textChanged, this, &ExportDialog::writeAgain);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Fills the label and sets the Ok button for the starting fields before the dialog is shown.
  writeAgain();
}

const FontFormat& ExportDialog::format() const {
  // currentIndex is -1 for an empty combo; it is clamped to the first format.
  return *FontExportFormats()[static_cast<std::size_t>(std::max(0, formatBox_->currentIndex()))];
}

void ExportDialog::writeAgain() {
  FontExportChoice choice{std::nullopt, charsEdit_->text().trimmed().toStdString()};
  // An empty name field leaves choice.name unset, so it does not set an empty name.
  if (!nameEdit_->text().isEmpty()) choice.name = nameEdit_->text().toStdString();
  const InkFontResult chosen = FontToExport(font_, choice);
  // When no font could be chosen, written_ holds no bytes and takes FontToExport's message as its
  // problem.
  written_ = chosen.font ? ExportBytes(format(), *chosen.font) : FontBytes{{}, chosen.message};
  if (written_.problem.empty()) {
    // The system locale groups the digits, for example 12,345 bytes in an English locale.
    outcomeLabel_->setText(
        tr("%1 bytes").arg(QLocale::system().toString(static_cast<qulonglong>(written_.bytes.size()))));
  } else {
    outcomeLabel_->setText(tr("Cannot export: %1").arg(QString::fromStdString(written_.problem)));
  }
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(written_.problem.empty());
}

}  // namespace glyphwright

/*
 * Builds and runs Qt's widget-based file dialog for FileDialog, reaching into it by the object
 * names of its widgets. prepare() turns the pipe-separated filter into name filters whose patterns
 * match in any letter case, adds a picture preview pane to open dialogs, and preselects the
 * remembered entry and file. exec() runs the dialog through the runner and, only when a file was
 * accepted, stores its name and the chosen entry. Entry indexes are kept from 1, while the
 * dialog's list counts from 0.
 */
#include "file_dialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>

#include "picture_preview.h"

namespace strixel {
namespace {

constexpr QChar kEntrySeparator = '|';
constexpr QChar kPatternSeparator = ';';
// Room for the file list beside the preview pane.
constexpr QSize kOpenPictureDialogSize(760, 440);

// "*.bmp" as "*.[bB][mM][pP]": the platform's filters match in any case.
QString AnyCasePattern(const QString& pattern) {
  QString result;
  for (const QChar c : pattern) {
    // Characters with no case difference pass through unchanged, so '*', '.' and digits stay as
    // they are: "*.bmp" gives "*.[bB][mM][pP]".
    if (c.isLetter() && c.toLower() != c.toUpper()) {
      result += QString("[%1%2]").arg(c.toLower()).arg(c.toUpper());
    } else {
      result += c;
    }
  }
  return result;
}

// Chosen as the user does, in the list.
void ChooseFilterEntry(QFileDialog& dialog, int index) {
  QComboBox* types = FilterList(dialog);
  // An index out of range, including any index on an empty filter, leaves the dialog's own choice
  // in place.
  if (types == nullptr || index < 0 || index >= types->count()) return;
  types->setCurrentIndex(index);
  // setCurrentIndex alone does not emit activated, so it is emitted here to make the dialog apply
  // the entry as it would for a user's pick.
  emit types->activated(index);
}

// From 0; the dialog names a hidden-details entry by its shown text only.
int ChosenFilterEntry(const QFileDialog& dialog) {
  const QComboBox* types = FilterList(dialog);
  // With no list found or nothing chosen, entry 0 is reported, which exec stores as filterIndex_
  // 1.
  return types != nullptr && types->currentIndex() >= 0 ? types->currentIndex() : 0;
}

}  // namespace

QComboBox* FilterList(const QFileDialog& dialog) { return dialog.findChild<QComboBox*>("fileTypeCombo"); }

QLineEdit* FileNameField(const QFileDialog& dialog) { return dialog.findChild<QLineEdit*>("fileNameEdit"); }

QList<FilterEntry> ParseFilter(const QString& filter) {
  const QStringList parts = filter.split(kEntrySeparator);
  QList<FilterEntry> entries;
  // Parts are taken two at a time; a trailing description with no pattern part is dropped, so
  // "A|*.a|B" gives one entry.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    entries.append({parts[i], parts[i + 1].split(kPatternSeparator, Qt::SkipEmptyParts)});
  }
  return entries;
}

QString NameFilterFor(const FilterEntry& entry, const QString& shown) {
  QStringList patterns;
  for (const QString& pattern : entry.patterns) patterns.append(AnyCasePattern(pattern));
  // The dialog hides the last parenthesised group, which it matches by.
  return shown + " (" + patterns.join(' ') + ")";
}

FileDialog::FileDialog(Kind kind, QObject* parent)
    : QObject(parent), kind_(kind), runner_([](QFileDialog& dialog) { return dialog.exec() == QDialog::Accepted; }) {}

QString FileDialog::shownText(const FilterEntry& entry) const {
  if (kind_ == Kind::Save) return entry.description;
  return entry.description + " (" + entry.patterns.join(kPatternSeparator) + ")";
}

void FileDialog::prepare(QFileDialog& dialog) const {
  // The widget-based dialog is needed here: FilterList and FileNameField find their widgets only
  // inside it, and the preview pane goes into its grid layout.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (kind_ == Kind::Save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(defaultSuffix_);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto* preview = new PicturePreview(&dialog);
    preview->setObjectName("PicturePreview");
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      // The preview takes a new column to the right, spanning every row; if the layout is not a
      // grid, the preview is created but never placed.
      grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    }
    connect(&dialog, &QFileDialog::currentChanged, preview, &PicturePreview::showFile);
    dialog.resize(kOpenPictureDialogSize);
  }
  QStringList nameFilters;
  for (const FilterEntry& entry : ParseFilter(filter_)) nameFilters.append(NameFilterFor(entry, shownText(entry)));
  dialog.setNameFilters(nameFilters);
  // filterIndex_ counts from 1 and the list from 0, so the default of 1 picks the first entry.
  ChooseFilterEntry(dialog, filterIndex_ - 1);
  if (!fileName_.isEmpty()) {
    // The directory is set from the remembered name first, so the dialog opens in that file's
    // folder with the file selected.
    dialog.setDirectory(QFileInfo(fileName_).absolutePath());
    dialog.selectFile(fileName_);
  }
}

bool FileDialog::exec(QWidget* parent) {
  QFileDialog dialog(parent);
  prepare(dialog);
  // A cancel or an empty selection returns before fileName_ and filterIndex_ change.
  if (!runner_(dialog)) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return false;
  fileName_ = chosen.first();
  filterIndex_ = ChosenFilterEntry(dialog) + 1;
  return true;
}

}  // namespace strixel
